#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopSettings.h"

namespace game::UI::Root::Screens {

// One cell of the shop: picture, amount, price (with the price icon when its type uses one) and a
// button that raises PurchaseClick with the cell's offer id.
class ShopItem : public engine::Component {
    ENGINE_COMPONENT(ShopItem)

public:
    // `index` is the cell's place in its section: it picks the picture; a missing picture leaves
    // the icon empty.
    void SetupVisual(const ShopSettingsByTabType& settings, const std::string& price, int quantity, int index,
                     const std::string& offerId);
    engine::ui::Button* Button() const { return _button.Get(); }
    const std::string& OfferId() const noexcept { return _offerId; }
    engine::ui::Text* PriceText() const { return _priceText.Get(); }
    engine::ui::Text* AmountText() const { return _itemAmount.Get(); }
    engine::ui::Image* ItemIcon() const { return _itemIcon.Get(); }
    engine::ui::Image* PriceIcon() const { return _priceIcon.Get(); }

    engine::Event<std::string> PurchaseClick;

    void OnDestroy() override;
    ENGINE_FIELDS(ShopItem);

protected:
    engine::Ref<engine::ui::Image> _itemIcon;
    engine::Ref<engine::ui::Image> _priceIcon;
    engine::Ref<engine::ui::Image> _buttonSprite;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _priceText;
    engine::Ref<engine::ui::Text> _itemAmount;
    std::string _offerId;

private:
    void HandleClick();
    bool _clickWired = false;
};

}  // namespace game::UI::Root::Screens
