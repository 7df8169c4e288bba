#pragma once

#include <chrono>
#include <string>

#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Image.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopItem.h"

namespace game::UI::Root::Screens {

// The shop's daily cell: hard currency for a rewarded advert once a day. Available (offer picture,
// top padding 9, interactable) when a whole day has passed since the last claim or the timer is
// skipped; otherwise waiting (clicked picture, top padding 11, not interactable) with the price text
// counting the rest of the day down as hh:mm:ss, back to the cell's own price text at zero.
class RewardedShopItem final : public ShopItem {
    ENGINE_COMPONENT(RewardedShopItem)

public:
    static constexpr float DAY_SECONDS = 86400.0f;
    static constexpr int AVAILABLE_TOP_PADDING = 9;
    static constexpr int WAITING_TOP_PADDING = 11;

    void SetAmount(int amount);
    void Setup(std::chrono::duration<double> sinceLastClaim, bool skipTimer);
    // "hh:mm:ss" of the whole seconds of `seconds` (hours past 99 keep their digits).
    static std::string FormatCountdown(float seconds);

    bool IsCountingDown() const noexcept { return _counting; }
    float RemainingTime() const noexcept { return _remainingTime; }
    const std::string& StartText() const noexcept { return _startText; }

    void Awake() override;
    void Update() override;
    ENGINE_FIELDS(RewardedShopItem);

private:
    void TakeStartText();
    void SetTopPadding(int top);
    void ShowCountdown();

    engine::Ref<engine::ui::Image> _buttonImage;
    engine::AssetReference _clickedButtonSprite;
    engine::AssetReference _offerButtonSprite;
    engine::AssetReference _itemPicture;
    engine::Ref<Shop::ManualLayout::ManualGroup::AbstractManualLayoutGroup> _buttonLayoutGroup;
    std::string _startText;
    bool _startTextTaken = false;
    bool _counting = false;
    float _remainingTime = 0.0f;

public:
    // The two button pictures once loaded (by the screen's controller); null keeps the picture.
    std::shared_ptr<engine::Sprite> ClickedButtonSprite;
    std::shared_ptr<engine::Sprite> OfferButtonSprite;
    const engine::AssetReference& ItemPicture() const noexcept { return _itemPicture; }
    const engine::AssetReference& ClickedButtonPicture() const noexcept { return _clickedButtonSprite; }
    const engine::AssetReference& OfferButtonPicture() const noexcept { return _offerButtonSprite; }
};

}  // namespace game::UI::Root::Screens
