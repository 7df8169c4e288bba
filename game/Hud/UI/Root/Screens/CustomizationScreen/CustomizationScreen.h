#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/CustomizationTypes.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/Components/HeaderComponent/IHeaderSetupProvider.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationTypeToggle.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The wardrobe: the cat drawn by the game camera into the background image, the slot toggles, the list
// of a slot's items under CustomizationItemContent, one action button and the purchase panel. The view
// raises its buttons' events; CustomizationScreenController does the rest.
class CustomizationScreen final : public Navigation::Stack::StackScreen,
                                  public ::game::UI::Components::HeaderComponent::IHeaderSetupProvider {
    ENGINE_COMPONENT(CustomizationScreen)

public:
    static constexpr const char* PURCHASE_PANEL_TEXT = "Buy {0} separately?";
    static constexpr int RENDER_TEXTURE_QUALITY = 5;

    engine::Event<> CloseButtonClicked;
    engine::Event<> ApplyButtonClicked;
    engine::Event<> SubscriptionButtonClicked;
    engine::Event<> PurchaseButtonClicked;
    engine::Event<> SoftButtonClicked;
    engine::Event<> HardButtonClicked;
    engine::Event<> BuyButtonClicked;

    // Only the action button of the access type shows; NONE (or an unknown type) shows none.
    void ChangeSelectButton(Customization::CustomizationAccessType type, int price);
    // The panel for one item: the buy button of its currency, the bundle button when asked for, which
    // runs `bundleAction`.
    void ShowPurchaseCustomizationPanel(Customization::CustomizationItemType itemType,
                                        Customization::CustomizationAccessType type, bool showBundleButton,
                                        std::function<void()> bundleAction);
    void ClosePurchaseCustomizationPanel();
    bool IsPurchasePanelShown() const;
    // A texture RENDER_TEXTURE_QUALITY times the background image's whole size, shown by the image.
    std::shared_ptr<engine::RenderTexture> InitAndGetRenderTexture();
    void ReleaseRenderTexture();

    engine::ui::RectTransform* CustomizationItemContent() const { return _customizationItemContent.Get(); }
    // Stacks the sections under CustomizationItemContent.
    void ContentRecalculate();
    std::vector<CustomizationTypeToggle*> CustomizationTypeToggles() const;

    // The access type whose action button shows (NONE when none does).
    Customization::CustomizationAccessType ShownButton() const;
    const std::string& PurchasePanelText() const;

    // No header bar, no close button, both counters.
    std::shared_ptr<::game::UI::Components::HeaderComponent::HeaderSetup> HeaderSetup() override;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CustomizationScreen);

private:
    struct Wiring {
        engine::Ref<engine::ui::Button> button;
        engine::EventHandle handle;
    };
    void Wire(const engine::Ref<engine::ui::Button>& button, std::function<void()> action);
    void EndBundleSubscription();

    engine::Ref<engine::ui::Button> _applyButton;
    engine::Ref<engine::ui::Button> _subscriptionButton;
    engine::Ref<engine::ui::Button> _purchaseButton;
    engine::Ref<engine::ui::Button> _lockedButton;
    engine::Ref<engine::ui::Button> _softButton;
    engine::Ref<engine::ui::Button> _hardButton;
    std::vector<engine::Ref<engine::ui::Text>> _softButtonPrice;
    std::vector<engine::Ref<engine::ui::Text>> _hardButtonPrice;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::GameObject> _purchaseCustomizationPanel;
    engine::Ref<engine::ui::Text> _purchasePanelItemText;
    engine::Ref<engine::ui::Button> _closePanelButton;
    engine::Ref<engine::ui::Button> _buySoftButton;
    engine::Ref<engine::ui::Button> _buyHardButton;
    engine::Ref<engine::ui::Button> _buyPackButton;
    engine::Ref<engine::ui::RawImage> _backgroundRawImage;
    engine::Ref<engine::ui::RectTransform> _customizationItemContent;
    engine::Ref<Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup> _contentLayout;
    std::vector<engine::Ref<CustomizationTypeToggle>> _customizationTypeToggles;

    std::shared_ptr<engine::RenderTexture> _renderTexture;
    // The bundle button's subscription of the open panel.
    Wiring _buyPackDisposable;
    std::vector<Wiring> _disposable;
};

}  // namespace game::UI::Root::Screens
