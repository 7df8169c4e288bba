/*
 * Moves the main camera sideways towards a target, within the current location's borders.
 * Initialize takes the camera and its height, subscribes to location changes and starts waiting
 * for the cat. SetTarget switches following on or off, and LateTick does the moving.
 */
#include "game/Player/CameraRelated/Services/CameraFollowRagdollService.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

CameraFollowRagdollService::~CameraFollowRagdollService() {
    // Covers an owner that never called Dispose; a second call finds the subscription already
    // released.
    Dispose();
}

void CameraFollowRagdollService::Initialize() {
    if (engine::Camera* camera =
            SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get())) {
        _cameraTransform = &camera->GetTransform();
        _cameraStartPosition = _cameraTransform->Position();
        _startPosY = _cameraStartPosition.y;
    }
    _disposable = Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
        [this](GameLocations::LocationType) { SetBorderX(); });
    // Not awaited, so start-up does not wait for the cat. Until it arrives _cat is null and
    // following is not held back.
    AwaitCat(_lifetime.Token()).Forget();
}

engine::Task<> CameraFollowRagdollService::AwaitCat(engine::CancellationToken token) {
    ICameraCat* cat = co_await Get<ICameraCatSource>()->GetCameraCatAsync(token);
    _cat = cat;
}

void CameraFollowRagdollService::Dispose() {
    // Ends the token given to AwaitCat, which would otherwise write to this object after its
    // destruction.
    _lifetime.End();
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void CameraFollowRagdollService::SetBorderX() {
    // The old target belongs to the location being left, so following stops here.
    _targetPosition = nullptr;
    const GameLocations::ConnectorBorderData& borders = Get<GameLocations::ILocationService>()->BorderData();
    // Borders of -10 and 10 give a range of -9.2 to 9.2.
    _minX = borders.minX + BORDER_OFFSET;
    _maxX = borders.maxX - BORDER_OFFSET;
}

void CameraFollowRagdollService::SetTarget(engine::Transform* target) {
    Get<ICameraStateService>()->SetCameraState(target ? CameraState::FOLLOW_TO_RAGDOLL
                                                      : CameraState::DEFAULT);
    _targetPosition = target;
}

void CameraFollowRagdollService::LateTick() {
    engine::Transform* target = _targetPosition.Get();
    engine::Transform* cameraTransform = _cameraTransform.Get();
    if (!target || !cameraTransform) {
        return;
    }
    // The target is kept, so following resumes by itself when the interaction ends.
    if (ICameraCat* cat = _cat.Get(); cat && cat->IsInInteraction()) {
        return;
    }
    const float x = engine::Mathf::Clamp(target->Position().x, _minX, _maxX);
    const engine::Vector3 camera = cameraTransform->Position();
    // At 60 frames per second k is 0.075 of the remaining way. A 0.3 second frame would give 1.35;
    // the clamp makes that 1, so the camera lands on the goal and not past it.
    const float k = engine::Mathf::Clamp(engine::Time::DeltaTime() * LERP_RATE, 0.0f, 1.0f);
    // Only x comes from the target: height goes to the starting one and depth stays.
    cameraTransform->SetPosition(engine::Vector3::Lerp(camera, engine::Vector3(x, _startPosY, camera.z), k));
}

}  // namespace game::CameraRelated::Services
