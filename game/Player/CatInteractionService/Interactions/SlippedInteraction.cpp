/*
 * Runs the slip from its first frame to its end. Start caches the cat and camera that the other
 * methods read, sets the glide going and then waits only for the delayed particles. Finish awaits
 * a second glide before it hands control back, while Cancel, which cannot wait, puts the camera on
 * the cat in one step. Both endings return the camera to DEFAULT and pass the cat to
 * SetupForInteraction, so LOCK_SCROLLING lasts only as long as the interaction.
 */
#include "game/Player/CatInteractionService/Interactions/SlippedInteraction.h"

#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/CatInteractionService/Arguments/SlippedInteractionArguments.h"
#include "game/Player/InputRelated/InputData.h"

namespace game::CatInteractionService::Interactions {

using CameraRelated::Services::CameraState;

engine::Task<> SlippedInteraction::Start(const InteractionArguments& arguments,
                                         engine::CancellationToken token) {
    Get<CameraRelated::Services::ICameraStateService>()->SetCameraState(CameraState::LOCK_SCROLLING);
    auto connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    // A made-up release at the last known pointer position: the connector gets its PointerUp
    // although the player may still be pressing.
    connector->HandleInput(InputRelated::InputData(InputRelated::InputTriggerType::PointerUp,
                                                   connector->LastPointerPosition(), nullptr));
    _mainCamera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera();
    _cat = &Get<Cat::ISpawnCatService>()->GetCat();
    // Not awaited, so the 0.25 s glide overlaps the pose and the particle delay. It must follow
    // the two assignments above, because MoveCamera returns at once when the camera or cat is
    // empty.
    MoveCamera(token).Forget();
    engine::Transform& transform = _cat->GetTransform();
    const float yaw = transform.EulerAngles().y;
    // Keeps the heading and drops any tilt: (20, 89, 40) becomes (0, 89, 0).
    transform.SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    Get<Cat::ICatAnimationService>()->SetMoveDirection(engine::Mathf::Approximately(yaw, _leftMotionAngle));
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::SLIPPED).Forget();
    co_await ShowParticle(arguments, token);
}

// Takes the arguments by value so the coroutine keeps its own handle across the delay. No
// arguments means no wait and no particles; a first argument of another type, or a null one,
// throws before the delay and surfaces through Start.
engine::Task<> SlippedInteraction::ShowParticle(InteractionArguments arguments,
                                                engine::CancellationToken token) {
    if (!arguments || arguments->empty()) {
        co_return;
    }
    auto slipped = std::dynamic_pointer_cast<Arguments::SlippedInteractionArguments>(arguments->front());
    if (!slipped) {
        throw std::bad_cast();
    }
    co_await engine::Delay(PARTICLES_DELAY, token);
    // Checked again after the wait, since the cat may have gone meanwhile; its position is read
    // now, not at the slip.
    if (slipped->CastFellParticles && _cat) {
        slipped->CastFellParticles(_cat->GetTransform().Position());
    }
}

// Reads the cat's x once, when the tween is built, so a cat that moves later is not followed;
// Finish calls this again for that reason.
engine::Task<> SlippedInteraction::MoveCamera(engine::CancellationToken token) {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera || !_cat) {
        co_return;
    }
    _cameraMotion =
        engine::Tweens::MoveX(camera->GetTransform(), _cat->GetTransform().Position().x, CAMERA_MOVE_DURATION)
            .SetEase(engine::Ease::OutQuint);
    co_await _cameraMotion.WithCancellation(std::move(token));
}

engine::Task<> SlippedInteraction::Finish(const InteractionArguments&, engine::CancellationToken token) {
    // The glide to where the cat now lies; a cancellation of it still ends the run below.
    try {
        co_await MoveCamera(token);
    } catch (const engine::OperationCanceled&) {
    }
    _cameraMotion.Kill();
    Get<CameraRelated::Services::ICameraStateService>()->SetCameraState(CameraState::DEFAULT);
    if (_cat) {
        _cat->SetupForInteraction();
    }
}

void SlippedInteraction::Cancel(const InteractionArguments&) {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    Get<CameraRelated::Services::ICameraStateService>()->SetCameraState(CameraState::DEFAULT);
    // The tween has to stop before the position is written, or its next step could move the camera
    // off the cat again. Only x changes: a camera at (1, 5, -10) with the cat at x = 4 ends at (4,
    // 5, -10).
    _cameraMotion.Kill();
    if (engine::Camera* camera = _mainCamera.Get(); camera && _cat) {
        engine::Transform& cameraTransform = camera->GetTransform();
        engine::Vector3 position = cameraTransform.Position();
        position.x = _cat->GetTransform().Position().x;
        cameraTransform.SetPosition(position);
    }
    if (_cat) {
        _cat->SetupForInteraction();
    }
}

}  // namespace game::CatInteractionService::Interactions
