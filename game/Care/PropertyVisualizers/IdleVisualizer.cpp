/*
 * Swaps the animator between its base controller and an override with a need's own idle, depending
 * on whether the need is at or below its threshold. Awake captures the base, Start builds the
 * override from it, and level changes, body releases and PropertyUpdated lead to
 * SetNeedIdleAnimationController. That method first gives way to needs of higher priority.
 * _isNewIdleController records whether this visualiser's idle counts as on, and a cancellable loop
 * plays an extra idle action meanwhile.
 */
#include "game/Care/PropertyVisualizers/IdleVisualizer.h"

#include <exception>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/CatFollowCameraService/CatFollowCamera.h"

namespace game::PropertyVisualizers {

using Need = Properties::PropertyType;

void IdleVisualizer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_newIdleAnimation));
    v(ENGINE_FIELD(_newIdleActionAnimation));
    v(ENGINE_FIELD(_catFollowCamera));
}

void IdleVisualizer::Awake() {
    // The base is the animator's own controller, taken before any visualiser puts its override on.
    if (engine::Animator* animator = _animator.Get()) {
        _baseAnimatorController = animator->GetRuntimeAnimatorController();
        if (!_baseAnimatorController && !animator->ControllerKey().empty()) {
            // Not awake yet: its controller is the one its key names (loaded once for both). A key that
            // does not load is the animator's to report.
            try {
                _baseAnimatorController = engine::AnimatorController::Load(animator->ControllerKey());
            } catch (const std::exception&) {
            }
        }
    }
    if (auto* connector = Connector()) {
        _connectedHandle = connector->BodyConnected().Add(this, &IdleVisualizer::HandleBodyConnected);
        _releasedHandle = connector->BodyReleased().Add(this, &IdleVisualizer::HandleBodyReleased);
    }
}

void IdleVisualizer::Start() {
    PropertyVisualizer::Start();
    if (!Needs() || !Visualizing()) {
        return;
    }
    if (engine::Animator* animator = _animator.Get(); animator && !_baseAnimatorController) {
        _baseAnimatorController = animator->GetRuntimeAnimatorController();  // one given by code
    }
    // The override wraps the base controller, so the base must be settled before this line, and
    // the override must exist before the first decision below.
    _newIdleAnimatorController = ReplaceIdleAnimation();
    SetNeedIdleAnimationController();
    engine::Ref<IdleVisualizer> self(this);
    _disposables.push_back(
        Visualizing()->PropertyUpdated().AsObservable().Subscribe([self](const engine::Unit&) {
            if (self) {
                self->SetNeedIdleAnimationController();
            }
        }));
    if (FoodSystem::IFoodService* food = Food()) {
        _disposables.push_back(food->IsOpenedScreenCommand().AsObservable().Subscribe([self](const bool&) {
            if (self) {
                // Opening and closing both clear the flag, so a later decision applies the need's
                // idle afresh instead of taking it as already on.
                self->_isNewIdleController = false;
                self->StopIdleActionLoop();
            }
        }));
    }
}

void IdleVisualizer::OnDestroy() {
    StopIdleActionLoop();
    if (auto* connector = Connector()) {
        connector->BodyConnected().Remove(_connectedHandle);
        connector->BodyReleased().Remove(_releasedHandle);
    }
    for (const auto& disposable : _disposables) {
        disposable->Dispose();
    }
    _disposables.clear();
    PropertyVisualizer::OnDestroy();
}

// Without a config the threshold is 0, so a need counts as low once its level is down to 0.
float IdleVisualizer::MinValue(Need type) const {
    const auto& config = Get<engine::Optional<Properties::PropertyMinIdleConfig>>();
    return config ? config->GetMinValue(type) : 0.0f;
}

// The bound is included: with a minimum of 0.2, a level of 0.2 counts and 0.21 does not. A need
// that cannot be found never counts as low, so it blocks nobody.
bool IdleVisualizer::AtOrBelowThreshold(Need type) {
    const std::shared_ptr<Properties::IProperty> need = type == PropertyType() ? Property()
                                                        : Needs() ? Needs()->GetPropertyByType(type)
                                                                  : nullptr;
    return need && need->Level().Value() <= MinValue(type);
}

void IdleVisualizer::SetClip(engine::AnimatorOverrideController& controller, const std::string& original,
                             const std::string& replacement) const {
    if (replacement.empty() || !_baseAnimatorController) {
        return;
    }
    // Replacements are looked up by name among the base controller's clips; an unknown name logs a
    // warning and keeps the original clip.
    if (std::shared_ptr<const engine::AnimationClip> clip = _baseAnimatorController->Clip(replacement)) {
        controller.SetClip(original, std::move(clip));
    } else {
        engine::Log::Warning("IdleVisualizer: the animator has no clip {0}", replacement);
    }
}

std::shared_ptr<engine::AnimatorOverrideController> IdleVisualizer::ReplaceIdleAnimation() {
    if (!_baseAnimatorController) {
        return nullptr;
    }
    auto controller = std::make_shared<engine::AnimatorOverrideController>(_baseAnimatorController);
    SetClip(*controller, IDLE_NAME_ANIMATION, _newIdleAnimation);
    SetClip(*controller, IDLE_ACTION_NAME_ANIMATION, _newIdleActionAnimation);
    return controller;
}

bool IdleVisualizer::GiveWay() {
    for (Need type : GivesWayTo()) {
        if (AtOrBelowThreshold(type)) {
            // Clears the flag but leaves the animator alone, since the need that wins sets its own
            // controller. With the flag cleared, this need's idle can be applied again once the
            // other has recovered.
            _isNewIdleController = false;
            return true;
        }
    }
    return false;
}

void IdleVisualizer::SetController(
    std::shared_ptr<const engine::RuntimeAnimatorController> controller) const {
    engine::Animator* animator = _animator.Get();
    if (!animator || !controller) {
        return;
    }
    if (animator->GetRuntimeAnimatorController() != controller) {
        // Names the idle that plays now, so that a stale base shows as a need's idle left on.
        const std::shared_ptr<const engine::AnimationClip> idle = controller->Clip(IDLE_NAME_ANIMATION);
        engine::Log::Info("NeedIdle: {0} idle {1} ({2})", PropertyType(),
                          controller == _newIdleAnimatorController ? "on" : "off",
                          idle ? idle->Name() : std::string("none"));
    }
    animator->SetRuntimeAnimatorController(std::move(controller));
}

void IdleVisualizer::SetTiredSpeed(bool tired) const {
    if (CatFollowCameraService::CatFollowCamera* camera = _catFollowCamera.Get()) {
        camera->SetSpeedMultiplier(tired);
    }
}

// Acts on transitions: low with the flag off puts the override on, and recovered with the flag on
// puts the base back. The other two cases change nothing.
void IdleVisualizer::SetNeedIdleAnimationController() {
    if (!Property() || GiveWay()) {
        return;
    }
    if (AtOrBelowThreshold(PropertyType())) {
        // Already on: returning here keeps each further drop in level from restarting the action
        // loop.
        if (_isNewIdleController) {
            return;
        }
        _isNewIdleController = true;
        SetController(_newIdleAnimatorController);
        // Any need other than energy passes false, which clears a tired speed left by the energy
        // idle.
        SetTiredSpeed(PropertyType() == Need::Energy);
        StartIdleActionLoop();
        return;
    }
    if (_isNewIdleController) {
        _isNewIdleController = false;
        SetController(_baseAnimatorController);
        SetTiredSpeed(false);
        StopIdleActionLoop();
        // Lets lower needs that gave way take over. This visualiser hears the command too, but its
        // flag is now off, so a need still above its threshold does not fire it again.
        FirePropertyUpdatedAtEndOfFrame().Forget();
    }
}

// Puts the base back whatever the need's level, and does not fire PropertyUpdated, so the other
// visualisers are not prompted to replace it.
void IdleVisualizer::SetBaseIdleAnimationController() {
    _isNewIdleController = false;
    SetController(_baseAnimatorController);
    SetTiredSpeed(false);
    StopIdleActionLoop();
}

void IdleVisualizer::HandlePropertyLevelChanged(float, float) {
    if (Visualizing()->LockerHandleProperty()) {
        // Under the lock the action loop ends, but the controller and the flag stay as they are.
        StopIdleActionLoop();
        return;
    }
    SetNeedIdleAnimationController();
}

void IdleVisualizer::HandleBodyConnected(engine::Rigidbody*) {
    if (Connector()->IsCatConnected()) {
        // The flag is cleared so that HandleBodyReleased applies the need's idle again if the
        // level is still low.
        _isNewIdleController = false;
        StopIdleActionLoop();
    }
}

void IdleVisualizer::HandleBodyReleased(engine::Rigidbody*, bool) {
    SetNeedIdleAnimationController();
}

engine::Task<> IdleVisualizer::FirePropertyUpdatedAtEndOfFrame() {
    // Waiting on the destroy token ends the coroutine before it touches a destroyed component.
    const engine::WaitStatus status = co_await engine::EndOfFrame(DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (auto* visualizing = Visualizing()) {
        visualizing->PropertyUpdated().Execute();
    }
}

void IdleVisualizer::StartIdleActionLoop() {
    // Ends any earlier loop first, so at most one runs for each visualiser.
    StopIdleActionLoop();
    _idleActionLoop.emplace();
    IdleActionLoop(_idleActionLoop->Token()).Forget();
}

void IdleVisualizer::StopIdleActionLoop() {
    if (_idleActionLoop) {
        // Moved out first: the loop ends inside Cancel.
        std::optional<engine::CancellationTokenSource> loop = std::move(_idleActionLoop);
        // Moving from an optional leaves it engaged, so without this reset the member would still
        // look like a running loop.
        _idleActionLoop.reset();
        loop->Cancel();
    }
}

// Each round waits the fixed delay, triggers the action, waits for its clip to finish, then rests
// for a few idle lengths: a 3 second idle with factor 2 rests 6 seconds. Clip lengths are read
// once at the start, and a missing clip counts as 0. Cancelling the token ends the loop at
// whichever wait it is in, and OnDestroy relies on this because the loop uses the component's
// members.
engine::Task<> IdleVisualizer::IdleActionLoop(engine::CancellationToken token) {
    const float actionLength = [this] {
        auto clip = _newIdleAnimatorController
                        ? _newIdleAnimatorController->GetClip(IDLE_ACTION_NAME_ANIMATION)
                        : nullptr;
        return clip ? clip->Length() : 0.0f;
    }();
    const float idleLength = [this] {
        auto clip =
            _newIdleAnimatorController ? _newIdleAnimatorController->GetClip(IDLE_NAME_ANIMATION) : nullptr;
        return clip ? clip->Length() : 0.0f;
    }();
    while (!token.IsCancellationRequested()) {
        engine::WaitStatus status = co_await engine::Delay(IDLE_ACTION_DELAY, token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
        if (engine::Animator* animator = _animator.Get()) {
            animator->SetTrigger(IDLE_ACTION_TRIGGER);
        }
        status = co_await engine::Delay(actionLength, token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
        const int factor = engine::Random::Range(2, 4);
        status = co_await engine::Delay(idleLength * static_cast<float>(factor), token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

}  // namespace game::PropertyVisualizers
