/*
 * Shows the wardrobe's state and turns button clicks into events, leaving decisions to the
 * listeners. Start subscribes to the fixed buttons and OnDestroy takes those subscriptions back.
 * The bundle button is kept apart, because its action changes with each opening of the purchase
 * panel and ends when the panel closes. The screen also creates the texture that its background
 * image displays and keeps a share of it until release. References are checked before use, so a
 * missing element is skipped.
 */
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

using Customization::CustomizationAccessType;

namespace {

// Switches the button's whole object, not just its response to taps; an unset reference is
// ignored.
void Show(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* each = button.Get()) {
        each->GetGameObject().SetActive(shown);
    }
}

bool IsShown(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* each = button.Get();
    return each && each->GetGameObject().ActiveSelf();
}

// Whole units of a size, never below 1 nor past what an int holds.
int WholePart(float size) {
    // Written as a negation so that NaN, which fails every comparison, also gives 1.
    if (!(size >= 1.0f)) {
        return 1;
    }
    // The cap comes before the cast, since converting a float too large for int is undefined. It
    // also leaves room for the multiplication by RENDER_TEXTURE_QUALITY: 400000 * 5 = 2000000.
    // Below it the fraction is dropped: 812.7 gives 812.
    return size >= 400000.0f ? 400000 : static_cast<int>(std::trunc(size));
}

}  // namespace

// The price texts, the content layout and the toggles are not marked required; the code that uses
// them copes with empty lists and a null layout.
void CustomizationScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_applyButton), engine::Required);
    v(ENGINE_FIELD(_subscriptionButton), engine::Required);
    v(ENGINE_FIELD(_purchaseButton), engine::Required);
    v(ENGINE_FIELD(_lockedButton), engine::Required);
    v(ENGINE_FIELD(_softButton), engine::Required);
    v(ENGINE_FIELD(_hardButton), engine::Required);
    v(ENGINE_FIELD(_softButtonPrice));
    v(ENGINE_FIELD(_hardButtonPrice));
    v(ENGINE_FIELD(_closeButton), engine::Required);
    v(ENGINE_FIELD(_purchaseCustomizationPanel), engine::Required);
    v(ENGINE_FIELD(_purchasePanelItemText), engine::Required);
    v(ENGINE_FIELD(_closePanelButton), engine::Required);
    v(ENGINE_FIELD(_buySoftButton), engine::Required);
    v(ENGINE_FIELD(_buyHardButton), engine::Required);
    v(ENGINE_FIELD(_buyPackButton), engine::Required);
    v(ENGINE_FIELD(_backgroundRawImage), engine::Required);
    v(ENGINE_FIELD(_customizationItemContent), engine::Required);
    v(ENGINE_FIELD(_contentLayout));
    v(ENGINE_FIELD(_customizationTypeToggles));
}

// Hides all six buttons before showing one, so the result doesn't depend on what was shown before.
// The price is used for SOFT and HARD only.
void CustomizationScreen::ChangeSelectButton(CustomizationAccessType type, int price) {
    for (const auto* button : {&_applyButton, &_subscriptionButton, &_purchaseButton, &_lockedButton,
                               &_softButton, &_hardButton}) {
        Show(*button, false);
    }
    switch (type) {
        case CustomizationAccessType::DEFAULT:
            Show(_applyButton, true);
            break;
        case CustomizationAccessType::DEFAULT_LOCKED:
            Show(_lockedButton, true);
            break;
        case CustomizationAccessType::SOFT:
            Show(_softButton, true);
            // Every text in the list gets the same number.
            for (const engine::Ref<engine::ui::Text>& text : _softButtonPrice) {
                if (engine::ui::Text* each = text.Get()) {
                    each->SetText(std::to_string(price));
                }
            }
            break;
        case CustomizationAccessType::HARD:
            Show(_hardButton, true);
            for (const engine::Ref<engine::ui::Text>& text : _hardButtonPrice) {
                if (engine::ui::Text* each = text.Get()) {
                    each->SetText(std::to_string(price));
                }
            }
            break;
        case CustomizationAccessType::SUBSCRIPTION:
            Show(_subscriptionButton, true);
            break;
        case CustomizationAccessType::PURCHASE:
            Show(_purchaseButton, true);
            break;
        default:
            break;
    }
}

// Reads the answer from the buttons themselves, as no access type is stored. The pairs must match
// the switch in ChangeSelectButton: a type added there needs an entry here, or it is reported as
// NONE. If several buttons were active, the first in this list would win.
CustomizationAccessType CustomizationScreen::ShownButton() const {
    const std::pair<const engine::Ref<engine::ui::Button>*, CustomizationAccessType> buttons[] = {
        {&_applyButton, CustomizationAccessType::DEFAULT},
        {&_lockedButton, CustomizationAccessType::DEFAULT_LOCKED},
        {&_softButton, CustomizationAccessType::SOFT},
        {&_hardButton, CustomizationAccessType::HARD},
        {&_subscriptionButton, CustomizationAccessType::SUBSCRIPTION},
        {&_purchaseButton, CustomizationAccessType::PURCHASE}};
    for (const auto& [button, type] : buttons) {
        if (IsShown(*button)) {
            return type;
        }
    }
    return CustomizationAccessType::NONE;
}

void CustomizationScreen::ShowPurchaseCustomizationPanel(Customization::CustomizationItemType itemType,
                                                         CustomizationAccessType type, bool showBundleButton,
                                                         std::function<void()> bundleAction) {
    // For any type other than HARD and SOFT, neither buy button shows.
    Show(_buyHardButton, type == CustomizationAccessType::HARD);
    Show(_buySoftButton, type == CustomizationAccessType::SOFT);
    if (engine::ui::Text* text = _purchasePanelItemText.Get()) {
        text->SetText(engine::Format(PURCHASE_PANEL_TEXT, engine::EnumToString(itemType)));
    }
    Show(_buyPackButton, showBundleButton);
    if (engine::GameObject* panel = _purchaseCustomizationPanel.Get()) {
        panel->SetActive(true);
    }
    // A panel opened again over itself keeps one bundle subscription: one tap, one bundle.
    EndBundleSubscription();
    // Visibility and action are independent: showBundleButton only shows the button, and an empty
    // action subscribes nothing, as calling an empty std::function would throw.
    if (engine::ui::Button* button = _buyPackButton.Get(); button && bundleAction) {
        // The button is stored beside the handle because the handle has to be removed from the
        // same button's event.
        _buyPackDisposable.button = _buyPackButton;
        _buyPackDisposable.handle = button->OnClick().Add(std::move(bundleAction));
    }
}

void CustomizationScreen::ClosePurchaseCustomizationPanel() {
    EndBundleSubscription();
    if (engine::GameObject* panel = _purchaseCustomizationPanel.Get()) {
        panel->SetActive(false);
    }
}

bool CustomizationScreen::IsPurchasePanelShown() const {
    const engine::GameObject* panel = _purchaseCustomizationPanel.Get();
    return panel && panel->ActiveSelf();
}

const std::string& CustomizationScreen::PurchasePanelText() const {
    // The function returns a reference, so the fallback must outlive the call; a static does.
    static const std::string NONE;
    const engine::ui::Text* text = _purchasePanelItemText.Get();
    return text ? text->GetText() : NONE;
}

// May be called with nothing subscribed. Resetting the entry afterwards keeps a handle from being
// removed twice.
void CustomizationScreen::EndBundleSubscription() {
    if (engine::ui::Button* button = _buyPackDisposable.button.Get()) {
        button->OnClick().Remove(_buyPackDisposable.handle);
    }
    _buyPackDisposable = {};
}

// The fraction is dropped before the scaling: an image of 360.8 by 640.2 gives a texture of 1800
// by 3200. Without an image the texture is 5 by 5, so the caller still gets one. Each call makes a
// new texture and puts it in place of the former one, so earlier results no longer match what the
// image shows.
std::shared_ptr<engine::RenderTexture> CustomizationScreen::InitAndGetRenderTexture() {
    engine::ui::RawImage* image = _backgroundRawImage.Get();
    float width = 1.0f;
    float height = 1.0f;
    if (image) {
        const engine::Rect rect = static_cast<engine::ui::RectTransform&>(image->GetTransform()).GetRect();
        width = rect.width;
        height = rect.height;
    }
    _renderTexture = std::make_shared<engine::RenderTexture>(WholePart(width) * RENDER_TEXTURE_QUALITY,
                                                             WholePart(height) * RENDER_TEXTURE_QUALITY, 24);
    if (image) {
        image->SetTexture(_renderTexture);
    }
    return _renderTexture;
}

void CustomizationScreen::ReleaseRenderTexture() {
    // Clears the image only while it shows this screen's texture, so one set by other code stays.
    if (engine::ui::RawImage* image = _backgroundRawImage.Get();
        image && image->GetTexture() == _renderTexture) {
        image->SetTexture(nullptr);
    }
    // Gives up this screen's share only; the texture lives on while a caller holds the pointer it
    // was given.
    _renderTexture.reset();
}

void CustomizationScreen::ContentRecalculate() {
    if (auto* layout = _contentLayout.Get()) {
        layout->Recalculate();
    }
}

// Unset references are left out, so the result can be shorter than the serialized list. The
// pointers are not owned by the caller.
std::vector<CustomizationTypeToggle*> CustomizationScreen::CustomizationTypeToggles() const {
    std::vector<CustomizationTypeToggle*> toggles;
    for (const engine::Ref<CustomizationTypeToggle>& toggle : _customizationTypeToggles) {
        if (CustomizationTypeToggle* each = toggle.Get()) {
            toggles.push_back(each);
        }
    }
    return toggles;
}

std::shared_ptr<::game::UI::Components::HeaderComponent::HeaderSetup> CustomizationScreen::HeaderSetup() {
    return std::make_shared<::game::UI::Components::HeaderComponent::HeaderSetup>(false, true, true, false,
                                                                                  nullptr);
}

// Records the button with its handle so that OnDestroy can undo the subscription. A missing button
// leaves no record.
void CustomizationScreen::Wire(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
    if (engine::ui::Button* each = button.Get()) {
        _disposable.push_back({button, each->OnClick().Add(std::move(action))});
    }
}

// The lambdas hold a bare this, so they must not outlive the screen. The locked button gets no
// handler here, and the bundle button gets its own from ShowPurchaseCustomizationPanel.
void CustomizationScreen::Start() {
    StackScreen::Start();
    Wire(_closeButton, [this] { CloseButtonClicked.Raise(); });
    Wire(_applyButton, [this] { ApplyButtonClicked.Raise(); });
    Wire(_subscriptionButton, [this] { SubscriptionButtonClicked.Raise(); });
    Wire(_purchaseButton, [this] { PurchaseButtonClicked.Raise(); });
    Wire(_softButton, [this] { SoftButtonClicked.Raise(); });
    Wire(_hardButton, [this] { HardButtonClicked.Raise(); });
    Wire(_closePanelButton, [this] { ClosePurchaseCustomizationPanel(); });
    // Both currencies raise the same event, which carries no argument, so the listener must
    // already know which item and currency the panel is for.
    Wire(_buySoftButton, [this] { BuyButtonClicked.Raise(); });
    Wire(_buyHardButton, [this] { BuyButtonClicked.Raise(); });
}

void CustomizationScreen::OnDestroy() {
    EndBundleSubscription();
    for (const Wiring& wiring : _disposable) {
        // A button that no longer resolves is skipped, along with its handle.
        if (engine::ui::Button* button = wiring.button.Get()) {
            button->OnClick().Remove(wiring.handle);
        }
    }
    _disposable.clear();
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::CustomizationScreen);
