#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/Offer.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/Root/Screens/Shop/CommonUI/UIElasticScroll.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/RewardedShopItem.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopItem.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopSettings.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopTab.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The shop: one section per feature type under a strip of tabs that snaps to a section and highlights
// its tab; one cell per shop item (a tap raises InitPurchase with its offer id) and the daily rewarded
// cell in the hard-currency section. The controller (ShopScreenControllerInstaller) fills it. While it
// exists the header shows both counters and no close button; the screen's own close button raises
// CloseClicked. Items the template cannot show (no section for the type, no looks for it, no cell
// template) are left out with an error line.
class ShopScreen final : public engine::Uses<engine::Optional<ShopSettings>,
                                             engine::Optional<UI::Components::HeaderComponent::Header>>,
                         public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(ShopScreen)

public:
    static constexpr float BACKGROUND_FADE_SECONDS = 0.3f;
    static constexpr const char* OPENED_LOG = "ShopScreen: opened";

    ShopScreen();

    void SetOpeningTab(OffersSystem::FeatureType tab) noexcept { _openingTab = tab; }
    void ConstructOffers(const std::vector<OffersSystem::ShopOfferData>& offers);
    RewardedShopItem* EnableRewardedOffer(int amount);
    void InitScroll();
    // Selects the tab of `type` (background, highlight, strip scrolled to its section); a tab that is
    // selected already is left as it is.
    void UpdateTabsButtons(OffersSystem::FeatureType type);

    engine::Event<std::string> InitPurchase;
    engine::Event<> CloseClicked;

    const std::vector<engine::Ref<ShopItem>>& Items() const noexcept { return _items; }
    const std::vector<engine::Ref<ShopTab>>& Tabs() const noexcept { return _tabs; }
    ShopTab* SelectedTab() const;
    engine::ui::Image* TabBackground() const { return _tabBackground.Get(); }
    const std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup>& CustomHeaderSetup() const noexcept {
        return _customHeaderSetup;
    }

    void OnAppear(const OnComplete& onComplete) override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(ShopScreen);

private:
    void HandleClose();
    void HandleTabClicked(OffersSystem::FeatureType type);
    void HandleSnapped(int index);
    void HandleItemClick(const std::string& offerId);
    void FadeBackground();

    std::vector<engine::Ref<ShopTab>> _tabs;
    engine::Ref<Shop::ManualLayout::ManualGroup::AbstractManualLayoutGroup> _verticalLayoutGroup;
    engine::Ref<RewardedShopItem> _hardForRewarded;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<Shop::CommonUI::UIElasticScroll> _elasticScroll;
    engine::Ref<engine::ui::Image> _tabBackground;

    std::vector<engine::Ref<ShopItem>> _items;
    std::vector<engine::EventHandle> _itemHandles;
    engine::Tween _fadeTween;
    OffersSystem::FeatureType _openingTab = OffersSystem::FeatureType::SoftCurrency;
    std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> _customHeaderSetup;
    std::weak_ptr<UI::Components::HeaderComponent::Header> _header;
    engine::EventHandle _snapHandle;
    bool _started = false;
};

}  // namespace game::UI::Root::Screens
