/*
 * Stores a variant's setup and runs the timed reveal of its close button. SetSettings keeps the
 * setup, starts the countdown through ShowCloseButton and then raises OnLoadSettings, so listeners
 * already find the new setup in place. Each countdown has its own cancellation source, which the
 * next countdown or OnDestroy cancels.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackVariantBase.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::MegaPack {

void MegaPackVariantBase::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_variantId));
    v(ENGINE_FIELD(_closeButton));
}

void MegaPackVariantBase::SetSettings(const MegaPackVariantSetup& setup, bool showCloseButton) {
    _setup = setup;
    _showCloseButton = showCloseButton;
    ShowCloseButton(static_cast<float>(setup.CloseButtonDelay));
    OnLoadSettings.Raise();
}

void MegaPackVariantBase::SetCloseButtonVisible(bool visible) {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->GetGameObject().SetActive(visible);
    }
}

void MegaPackVariantBase::ShowCloseButton(float secondsDelay) {
    if (secondsDelay < 0 || !_showCloseButton) {
        SetCloseButtonVisible(false);
        return;
    }
    // Without this cancel, the earlier delay could still run out and show the button before the
    // new delay has passed.
    if (_cts) {
        _cts->Cancel();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    SetCloseButtonVisible(false);
    RevealCloseButton(secondsDelay, _cts->Token()).Forget();
}

engine::Task<void> MegaPackVariantBase::RevealCloseButton(float secondsDelay,
                                                          engine::CancellationToken token) {
    // Cancellation arrives here as a status, so a wait ended by OnDestroy never touches the
    // button.
    const engine::WaitStatus status = co_await engine::Delay(secondsDelay, token).NoThrow();
    if (status == engine::WaitStatus::Completed) {
        SetCloseButtonVisible(true);
    }
}

void MegaPackVariantBase::OnDestroy() {
    if (_cts && !_cts->IsCancellationRequested()) {
        _cts->Cancel();
    }
    _cts.reset();
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::MegaPackVariantBase);
