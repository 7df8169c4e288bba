/*
 * Declares the view side of a subscription screen with two plans: it holds the widgets and changes
 * what they show, but takes no decisions on plans or clicks. Its user calls Setup once for the
 * texts shared by the plans, then UpdateView for each plan shown, and adds its own click handlers
 * through the button getters.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Components/BackgroundAnimation/BackgroundAnimation.h"
#include "game/Hud/UI/Components/Rotator/ButtonScaleAnimation.h"
#include "game/Hud/UI/Components/Switcher/Switcher.h"
#include "game/Monetisation/OffersSystem/OfferItem.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionVariant.h"

namespace game::OffersSystem::Subscription {

// The plan-switcher variant: title, feature and renewal texts, a two-plan switcher, the plan's contents,
// its price, buy and restore buttons and the two links. The buy button pulses once the background is in.
class SubscribeTolvekPlusModal final : public SubscriptionVariant {
    ENGINE_COMPONENT(SubscribeTolvekPlusModal)

public:
    // This getter and the button getters below return null when the reference is empty, so callers
    // test the result before use.
    UI::Components::Switcher::Switcher* GetSwitcher() const { return _switcher.Get(); }
    engine::ui::Button* PurchaseButton() const { return _purchaseButton.Get(); }
    engine::ui::Button* PrivacyButton() const { return _privacyButton.Get(); }
    engine::ui::Button* TermsButton() const { return _termsButton.Get(); }
    engine::ui::Button* RestorePurchaseButton() const { return _restorePurchaseButton.Get(); }
    // The pointers hold until the next UpdateView, which destroys these rows and makes new ones.
    const std::vector<OfferItem*>& Items() const { return _items; }
    // Like SwitchText and RestoreLabel, gives an empty string when the widget is not there.
    std::string PeriodText() const;
    std::string SwitchText() const;

    void Setup(const std::string& title, const std::string& featureText, const std::string& renewText);
    // The price text arrives fully formatted and is shown as it is.
    void UpdateView(const SubscriptionSwitchData& data, const std::vector<OfferItemData>& items,
                    const std::string& priceText);
    void SetSwitcherVisible(bool visible);
    // The restore button's label tells that a restore found nothing.
    void ShowNothingToRestore();
    std::string RestoreLabel() const;
    static constexpr const char* NOTHING_TO_RESTORE = "Nothing to restore";

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SubscribeTolvekPlusModal);

private:
    void HandleScreenLoaded();

    engine::Ref<engine::ui::Text> _title;
    engine::Ref<engine::ui::Text> _featureText;
    engine::Ref<engine::ui::Text> _renewText;
    engine::Ref<engine::ui::Text> _switchText;
    engine::Ref<engine::ui::Text> _periodText;
    engine::Ref<engine::ui::Text> _purchaseButtonText;
    engine::Ref<UI::Components::Switcher::Switcher> _switcher;
    // An asset key rather than an object; it is loaded on each UpdateView, and without it no rows
    // are made.
    engine::AssetReference _offerItemTemplate;
    engine::Ref<engine::Transform> _itemsContainer;
    engine::Ref<engine::ui::Button> _purchaseButton;
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _termsButton;
    engine::Ref<engine::ui::Button> _restorePurchaseButton;
    engine::Ref<UI::Components::Rotator::ButtonScaleAnimation> _animation;
    engine::Ref<UI::Components::BackgroundAnimation> _backgroundAnimation;
    // Rows made by the last UpdateView, in the order of its input.
    std::vector<OfferItem*> _items;
    // Filled in Start and needed in OnDestroy to remove the same handler.
    engine::EventHandle _screenLoaded{};
};

}  // namespace game::OffersSystem::Subscription
