/*
 * Counts the lathered regions of a cat through their show and hide events and turns the count into
 * a coverage for the animator and for listeners. GenerateBubbles must run first, since it sets the
 * total and attaches the handlers. Show drops the cat onto its seat; Hide shakes it, rinses the
 * regions and switches the view off. The waits are tied to the destroy token and report
 * cancellation as a status, so each coroutine checks it before touching members again.
 */
#include "game/Care/WashingZone/WashingCat.h"

#include <algorithm>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::WashingZone {

void WashingCat::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_bubbleProvider), engine::Required);
    v(ENGINE_FIELD(_catView), engine::Required);
    v(ENGINE_FIELD(_catPosition), engine::Required);
    v(ENGINE_FIELD(HideDuration));
}

float WashingCat::CatZOffset() const {
    return _catPosition ? _catPosition->Position().z : 0.0f;
}

void WashingCat::GenerateBubbles() {
    if (!_bubbleProvider) {
        return;
    }
    const std::vector<BubbleContainer*> containers = _bubbleProvider->Containers();
    _totalBubbleCount = static_cast<int>(containers.size());
    const std::shared_ptr<BubbleConfig> config = Get<BubbleConfig>();
    // The config is an optional dependency; default values stand in when none is bound.
    const BubbleConfig fallback;
    for (BubbleContainer* container : containers) {
        container->SetupPreset(config ? *config : fallback);
        container->SetColliderState(true);
        // Removing first keeps a repeated call from attaching the handlers twice, which would
        // count each region double.
        RemoveHandlers(*container);
        container->ShowBubble().Add(this, &WashingCat::OnBubbleShown);
        container->HideBubble().Add(this, &WashingCat::OnBubbleBurst);
    }
}

void WashingCat::OnBubbleShown() {
    // With 20 regions, the tenth one shown gives 10 / 20 = 0.5. The clamp keeps the count within
    // the total, and a total of zero reports 0 instead of dividing.
    _activeContainerCount = std::clamp(_activeContainerCount + 1, 0, _totalBubbleCount);
    const float progress =
        _totalBubbleCount > 0
            ? std::clamp(static_cast<float>(_activeContainerCount) / static_cast<float>(_totalBubbleCount),
                         0.0f, 1.0f)
            : 0.0f;
    if (_catView) {
        _catView->HandleWashingProgress(progress);
    }
    _bubbleFilled.Raise(progress);
}

// A burst lowers the count without reporting a new coverage; only reaching zero is announced.
// Swapping the soap on the sole lathered region therefore raises CatCleared before the count
// returns to 1.
void WashingCat::OnBubbleBurst() {
    _activeContainerCount = std::clamp(_activeContainerCount - 1, 0, _totalBubbleCount);
    if (_activeContainerCount == 0) {
        _catCleared.Raise();
    }
}

void WashingCat::RemoveHandlers(BubbleContainer& container) {
    container.ShowBubble().Remove(this, &WashingCat::OnBubbleShown);
    container.HideBubble().Remove(this, &WashingCat::OnBubbleBurst);
}

engine::Task<> WashingCat::DelayedLanding() {
    const engine::WaitStatus status = co_await engine::Delay(0.3f, DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled || !_catView) {
        co_return;
    }
    _catView->LandingAnimation().Forget();
}

engine::Task<> WashingCat::Show() {
    if (!_catView || !_catPosition) {
        co_return;
    }
    engine::Transform& model = _catView->GetTransform();
    const engine::Vector3 seat = _catPosition->Position();
    model.SetPosition(seat);
    _catView->GetGameObject().SetActive(true);
    // Started without awaiting, so its 0.3 s delay runs alongside the 0.6 s fall and the landing
    // animation begins halfway down.
    DelayedLanding().Forget();
    model.SetPosition(engine::Vector3(seat.x, seat.y + 1.5f, seat.z));
    const engine::Tween fall =
        engine::Tweens::MoveY(model, seat.y, CAT_FALL_DURATION).SetEase(engine::Ease::InOutBack);
    co_await fall.WithCancellation(DestroyToken()).NoThrow();
}

engine::Task<> WashingCat::Hide(bool force) {
    // The forced path skips the shake, the rinse and both delays.
    if (force) {
        if (_catView) {
            _catView->GetGameObject().SetActive(false);
        }
        co_return;
    }
    if (_catView) {
        _catView->PlayShakeAnimation();
    }
    const engine::WaitStatus first = co_await engine::Delay(BUBBLE_BLOW_DELAY, DestroyToken()).NoThrow();
    if (first == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Runs on its own: the view goes off 0.35 s later, while the rinse still has its own 1 s wait
    // to finish.
    RinseOff().Forget();
    const engine::WaitStatus second = co_await engine::Delay(CAT_HIDE_DELAY, DestroyToken()).NoThrow();
    if (second == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (_catView) {
        _catView->GetGameObject().SetActive(false);
    }
    // The rinse detaches the handlers before bursting, so the count does not fall by itself and is
    // reset here.
    _activeContainerCount = 0;
}

engine::Task<> WashingCat::RinseOff() {
    if (!_bubbleProvider) {
        co_return;
    }
    for (BubbleContainer* container : _bubbleProvider->Containers()) {
        // Must come before BlowBubbles, or these bursts would lower the count and raise
        // CatCleared. Counting resumes only after GenerateBubbles attaches the handlers again.
        RemoveHandlers(*container);
        container->BlowBubbles(false);
    }
    const engine::WaitStatus status = co_await engine::Delay(1.0f, DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled || !_bubbleProvider) {
        co_return;
    }
    for (BubbleContainer* container : _bubbleProvider->Containers()) {
        container->UnSubscribe();
    }
}

void WashingCat::OnDestroy() {
    if (!_bubbleProvider) {
        return;
    }
    for (BubbleContainer* container : _bubbleProvider->Containers()) {
        RemoveHandlers(*container);
        container->UnSubscribe();
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingCat);
