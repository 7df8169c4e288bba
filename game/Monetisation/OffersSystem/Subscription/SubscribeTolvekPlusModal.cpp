/*
 * Shows what a controller hands it: fixed texts through Setup, and a plan's texts, price and
 * contents through UpdateView, which rebuilds the item rows from a template on every call. The
 * widgets are references that may be empty, so each write tests its target first and a layout can
 * leave parts out. Start hooks the background's loaded event, which sets off the pulse animation,
 * and OnDestroy takes that hook away again.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscribeTolvekPlusModal.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::Subscription {

namespace {

void SetTextOf(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* target = text.Get()) {
        target->SetText(value);
    }
}

}  // namespace

void SubscribeTolvekPlusModal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_title));
    v(ENGINE_FIELD(_featureText));
    v(ENGINE_FIELD(_renewText));
    v(ENGINE_FIELD(_switchText));
    v(ENGINE_FIELD(_periodText));
    v(ENGINE_FIELD(_purchaseButtonText));
    v(ENGINE_FIELD(_switcher));
    v(ENGINE_FIELD(_offerItemTemplate));
    v(ENGINE_FIELD(_itemsContainer));
    v(ENGINE_FIELD(_purchaseButton));
    v(ENGINE_FIELD(_privacyButton));
    v(ENGINE_FIELD(_termsButton));
    v(ENGINE_FIELD(_restorePurchaseButton));
    v(ENGINE_FIELD(_animation));
    v(ENGINE_FIELD(_backgroundAnimation));
}

std::string SubscribeTolvekPlusModal::PeriodText() const {
    return _periodText ? _periodText.Get()->GetText() : "";
}
std::string SubscribeTolvekPlusModal::SwitchText() const {
    return _switchText ? _switchText.Get()->GetText() : "";
}

void SubscribeTolvekPlusModal::Setup(const std::string& title, const std::string& featureText,
                                     const std::string& renewText) {
    SetTextOf(_title, title);
    SetTextOf(_featureText, featureText);
    SetTextOf(_renewText, renewText);
}

// The label has no reference of its own; it is looked up among the button's children. The new text
// stays, as nothing in this class puts the earlier label back.
void SubscribeTolvekPlusModal::ShowNothingToRestore() {
    if (engine::ui::Button* button = _restorePurchaseButton.Get()) {
        if (auto* label = button->GetComponentInChildren<engine::ui::Text>()) {
            label->SetText(NOTHING_TO_RESTORE);
        }
    }
}

std::string SubscribeTolvekPlusModal::RestoreLabel() const {
    engine::ui::Button* button = _restorePurchaseButton.Get();
    auto* label = button ? button->GetComponentInChildren<engine::ui::Text>() : nullptr;
    return label ? label->GetText() : "";
}

// The switcher and its text are separate objects, so both are toggled; hiding just one would leave
// the other on screen.
void SubscribeTolvekPlusModal::SetSwitcherVisible(bool visible) {
    if (auto* switcher = _switcher.Get()) {
        switcher->GetGameObject().SetActive(visible);
    }
    if (engine::ui::Text* text = _switchText.Get()) {
        text->GetGameObject().SetActive(visible);
    }
}

void SubscribeTolvekPlusModal::UpdateView(const SubscriptionSwitchData& data,
                                          const std::vector<OfferItemData>& items,
                                          const std::string& priceText) {
    SetTextOf(_switchText, data.SwitcherText);
    SetTextOf(_periodText, priceText);
    SetTextOf(_purchaseButtonText, data.PurchaseButtonText);
    // The list holds plain pointers, so clearing it alone would leave the old rows in the
    // container beside the new ones. The loop dereferences each pointer, so a row must not be
    // destroyed elsewhere while it is listed.
    for (OfferItem* item : _items) {
        engine::Object::Destroy(item->GetGameObject());
    }
    // Cleared ahead of the early return below, so that Items() does not keep pointers to destroyed
    // rows.
    _items.clear();
    engine::Transform* container = _itemsContainer.Get();
    std::shared_ptr<engine::Template> itemTemplate;
    if (engine::Assets* assets = engine::Assets::TryCurrent(); assets && !_offerItemTemplate.IsEmpty()) {
        // A failed load is logged and costs just the rows; the texts and price set above stay.
        try {
            itemTemplate = assets->LoadTemplate(_offerItemTemplate.Key());
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "SubscribeTolvekPlusModal: item template");
        }
    }
    if (!itemTemplate || !container) {
        return;
    }
    for (const OfferItemData& entry : items) {
        // Create may give null, so the list can end up shorter than the input.
        if (OfferItem* item = OfferItem::Create(*itemTemplate, *container, entry)) {
            _items.push_back(item);
        }
    }
}

void SubscribeTolvekPlusModal::Start() {
    if (auto* background = _backgroundAnimation.Get()) {
        _screenLoaded = background->OnScreenLoaded.Add(this, &SubscribeTolvekPlusModal::HandleScreenLoaded);
    }
}

void SubscribeTolvekPlusModal::HandleScreenLoaded() {
    if (auto* pulse = _animation.Get()) {
        pulse->StartPulseAnimation();
    }
}

void SubscribeTolvekPlusModal::OnDestroy() {
    // Tested again, since the background may have gone before this modal.
    if (auto* background = _backgroundAnimation.Get()) {
        background->OnScreenLoaded.Remove(_screenLoaded);
    }
    SubscriptionVariant::OnDestroy();
}

}  // namespace game::OffersSystem::Subscription

ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscribeTolvekPlusModal);
