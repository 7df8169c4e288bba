/*
 * Makes the cat look at the camera by moving an aim target onto it and blending three aim
 * constraints. Start subscribes Tick to the late update; each tick places the target, decides
 * whether the cat should look, and starts a new blend only when that decision changes. A blend
 * starts from the current weights, so a reversed decision continues from where the head and eyes
 * are. OnDestroy ends both the running blend and the ticks.
 */
#include "game/Player/Cat/CatEyesController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace game::Cat {

namespace {

// Captures the Ref by value and looks it up on each access, so a constraint destroyed during the
// tween reads as 0 and takes no writes.
engine::Tween WeightTo(const engine::Ref<engine::MultiAimConstraint>& constraint, float weight,
                       float duration) {
    return engine::Tweens::To(
        [constraint] {
            engine::MultiAimConstraint* c = constraint.Get();
            return c ? c->Weight() : 0.0f;
        },
        [constraint](const float& value) {
            if (engine::MultiAimConstraint* c = constraint.Get()) {
                c->SetWeight(value);
            }
        },
        weight, duration);
}

}  // namespace

void CatEyesController::Start() {
    engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
        Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    _cameraTranasform.Reset(camera ? &camera->GetTransform() : nullptr);
    _cat.Reset(&Get<ISpawnCatService>()->GetCat());
    _idleHash = engine::Animator::StringToHash("Idle");
    // Late in the frame: the animator has then taken this frame's triggers, so a forced idle is not
    // mistaken for the plain idle pose for a frame.
    _disposable = engine::EveryLateUpdate(*this).Subscribe([this] { Tick(); });
}

void CatEyesController::OnDestroy() {
    // SetLink ties the sequence to the game object, which can outlive this component, so the
    // sequence is killed here too; false leaves the weights where they are.
    _sequence.Kill(false);
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void CatEyesController::Tick() {
    engine::Transform* target = _eyesTargetTranasform.Get();
    engine::Transform* camera = _cameraTranasform.Get();
    if (target && camera) {
        target->SetPosition(camera->Position());
    }
    const bool look = ShouldLookAtCamera();
    // Acting on the change alone matters: a restart each frame would kill the 0.4 s blend before
    // it got far.
    if (look != _prevShouldLookAtCamera) {
        _prevShouldLookAtCamera = look;
        AnimateWeights(look);
    }
}

bool CatEyesController::ShouldLookAtCamera() const {
    Cat* cat = _cat.Get();
    engine::Animator* animator = _animator.Get();
    if (!cat || !animator || !dynamic_cast<CatIdleState*>(cat->CurrentState())) {
        return false;
    }
    // CatIdleState alone is not enough, since the animator can still be in ForceIdle or another
    // pose under that state.
    return animator->GetCurrentAnimatorStateInfo(0).shortNameHash == _idleHash;
}

void CatEyesController::AnimateWeights(bool look) {
    _sequence.Kill(false);
    _sequence = engine::Tweens::Sequence();
    // Append and Join run the three tweens together, so the whole turn takes 0.4 s and not 1.2 s.
    _sequence.Append(WeightTo(_headMultiAimConstraint, look ? MAX_HEAD_WEIGHT : 0.0f, ANIMATION_DURATION))
        .Join(WeightTo(_leftEyeMultiAimConstraint, look ? MAX_EYES_WEIGHT : 0.0f, ANIMATION_DURATION))
        .Join(WeightTo(_rightEyeMultiAimConstraint, look ? MAX_EYES_WEIGHT : 0.0f, ANIMATION_DURATION))
        .SetLink(GetGameObject());
}

void CatEyesController::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_animator));
    visitor(ENGINE_FIELD(_eyesTargetTranasform));
    visitor(ENGINE_FIELD(_leftEyeMultiAimConstraint));
    visitor(ENGINE_FIELD(_rightEyeMultiAimConstraint));
    visitor(ENGINE_FIELD(_headMultiAimConstraint));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::CatEyesController);
