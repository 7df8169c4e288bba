/*
 * Hides a variant's close button and reveals it after the delay in its settings. SetSettings
 * starts the wait, a coroutine that runs unattended, and the token source lets a later call or the
 * component's destruction end it.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionVariant.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::Subscription {

void SubscriptionVariant::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_variantId));
    v(ENGINE_FIELD(_closeButton));
}

void SubscriptionVariant::SetSettings(const Subscription::SubscriptionSettings& settings) {
    _settings = settings;
    ShowCloseButton(static_cast<float>(settings.CloseButtonDelay));
}

void SubscriptionVariant::SetCloseButtonVisible(bool visible) {
    // A variant with no button assigned is accepted; the call then does nothing.
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->GetGameObject().SetActive(visible);
    }
}

void SubscriptionVariant::ShowCloseButton(float seconds) {
    SetCloseButtonVisible(false);
    if (seconds < 0) {
        return;
    }
    // A new delay replaces the one still running, or the earlier wait would reveal the button too
    // soon.
    if (_cts) {
        _cts->Cancel();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    RevealCloseButton(seconds, _cts->Token()).Forget();
}

engine::Task<void> SubscriptionVariant::RevealCloseButton(float seconds, engine::CancellationToken token) {
    // NoThrow turns cancellation into a status, so a cancelled wait ends quietly without touching
    // the button.
    const engine::WaitStatus status = co_await engine::Delay(seconds, token).NoThrow();
    if (status == engine::WaitStatus::Completed) {
        SetCloseButtonVisible(true);
    }
}

void SubscriptionVariant::OnDestroy() {
    // Ends the pending wait so that it does not reach for the button of a destroyed component.
    if (_cts && !_cts->IsCancellationRequested()) {
        _cts->Cancel();
    }
    _cts.reset();
}

}  // namespace game::OffersSystem::Subscription

ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscriptionVariant);
