/*
 * Drives one camera transform in two ways: timed tweens for zooms and returns, and a damped step
 * each frame towards a followed target. Initialize caches the transform and its starting rotation;
 * without a camera, zooms and returns complete at once. Starting a zoom or a follow stores the
 * camera's position and sets _inZoom, and a return runs only while that flag is set. MoveCamera
 * builds the sequence and Play awaits it.
 */
#include "game/Player/CameraRelated/Services/ZoomCameraService.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::CameraRelated::Services {

ZoomCameraService::~ZoomCameraService() {
    LateDispose();
}

void ZoomCameraService::Initialize() {
    if (engine::Camera* camera =
            SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get())) {
        _cameraTransform.Reset(&camera->GetTransform());
        // Read before this service moves the camera, since returns and location switches turn it
        // back to these angles.
        _defaultRotation = camera->GetTransform().EulerAngles();
    }
    // The callback captures this, so the subscription must be disposed before the service is gone;
    // the destructor runs LateDispose for that.
    _disposable = engine::EveryUpdate().Subscribe([this] { Follow(); });
    if (const auto& locations = Get<engine::Optional<GameLocations::ILocationService>>()) {
        _locationLoadingStarted =
            locations->LocationLoadingStarted().Add(this, &ZoomCameraService::OnLocationLoadingStarted);
    }
}

void ZoomCameraService::LateDispose() {
    if (const auto& locations = Get<engine::Optional<GameLocations::ILocationService>>()) {
        locations->LocationLoadingStarted().Remove(_locationLoadingStarted);
        _locationLoadingStarted = {};
    }
    _sequence.Kill(false);
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void ZoomCameraService::Follow() {
    engine::Transform* target = _targetTransform.Get();
    engine::Transform* camera = _cameraTransform.Get();
    if (!target || !camera) {
        return;
    }
    const engine::Vector3 position = camera->Position();
    const engine::Vector3 remaining = target->Position() + _targetOffset - position;
    // The step scales with frame time: from 4 units away, a 1/60 s frame covers 0.8 and the next
    // 0.64, while a 0.02 s frame covers 0.24 of the distance.
    camera->SetPosition(position + remaining * (CAMERA_DAMPING * engine::Time::DeltaTime() * 60.0f));
}

void ZoomCameraService::OnLocationLoadingStarted(const GameLocations::LocationSwitchData&) {
    _sequence.Kill(false);
    _targetTransform.Reset();
    // The flag stays set during and after a return, so a switch at that point still restores the
    // camera. With no zoom or follow since the last switch, the camera is left alone.
    if (!_inZoom) {
        return;
    }
    _inZoom = false;
    // The next location opens with the camera at rest: its own height, distance and rotation (it places
    // the x itself), not the height and distance a follow or a zoom gave it.
    Get<IOffsetCameraService>()->ResetPosition();
    if (engine::Transform* camera = _cameraTransform.Get()) {
        camera->SetEulerAngles(_defaultRotation);
    }
}

void ZoomCameraService::BeginZoom(bool resetPosition) {
    // The reset comes before the position is stored, so a later return leads to the place after
    // the reset.
    if (resetPosition) {
        Get<IOffsetCameraService>()->ResetPosition();
    }
    _sequence.Kill(false);
    _inZoom = true;
    _returnPosition = _cameraTransform->Position();
}

engine::Task<> ZoomCameraService::Zoom(const engine::Vector3& position, float duration, engine::Ease ease,
                                       bool resetPosition, engine::CancellationToken token) {
    if (!_cameraTransform) {
        return engine::Task<>::Completed();
    }
    BeginZoom(resetPosition);
    return Play(MoveCamera(position, nullptr, duration, ease), std::move(token));
}

engine::Task<> ZoomCameraService::Zoom(engine::Transform& frame, float duration, engine::Ease ease,
                                       bool resetPosition, engine::CancellationToken token) {
    if (!_cameraTransform) {
        return engine::Task<>::Completed();
    }
    BeginZoom(resetPosition);
    // The frame's pose is read once, so moving the frame later does not redirect the zoom.
    const engine::Vector3 euler = frame.EulerAngles();
    return Play(MoveCamera(frame.Position(), &euler, duration, ease), std::move(token));
}

void ZoomCameraService::SetTargetTransform(engine::Transform& target, const engine::Vector3& offset) {
    Get<IOffsetCameraService>()->ResetPosition();
    _inZoom = true;
    _targetTransform.Reset(&target);
    if (engine::Transform* camera = _cameraTransform.Get()) {
        _returnPosition = camera->Position();
    }
    _targetOffset = offset;
}

engine::Task<> ZoomCameraService::Return(float duration, engine::Ease ease, bool preserveXPos,
                                         engine::CancellationToken token) {
    return ReturnTo(nullptr, duration, ease, preserveXPos, std::move(token));
}

engine::Task<> ZoomCameraService::Return(float duration, const engine::Vector3& position, engine::Ease ease,
                                         bool preserveXPos, engine::CancellationToken token) {
    return ReturnTo(&position, duration, ease, preserveXPos, std::move(token));
}

engine::Task<> ZoomCameraService::ReturnTo(const engine::Vector3* position, float duration, engine::Ease ease,
                                           bool preserveXPos, engine::CancellationToken token) {
    if (!_inZoom || !_cameraTransform) {
        return engine::Task<>::Completed();
    }
    // The follow has to end before the tween starts, or Follow would keep pulling the camera
    // towards the target.
    _targetTransform.Reset();
    _sequence.Kill(false);
    // A stored (0, 1, -4.5) with the camera at x 5 becomes (5, 1, -4.5), and that x stays stored
    // for a further return.
    if (preserveXPos) {
        _returnPosition.x = _cameraTransform->Position().x;
    }
    return Play(MoveCamera(position ? *position : _returnPosition, &_defaultRotation, duration, ease),
                std::move(token));
}

engine::Sequence ZoomCameraService::MoveCamera(const engine::Vector3& position, const engine::Vector3* euler,
                                               float duration, engine::Ease ease) {
    engine::Transform& camera = *_cameraTransform;
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::Move(camera, position, duration).SetEase(ease));
    // Joined rather than appended, so the turn runs alongside the move instead of after it.
    if (euler) {
        _sequence.Join(
            engine::Tweens::Rotate(camera, *euler, duration, engine::RotateMode::Fast).SetEase(ease));
    }
    return _sequence;
}

// The sequence is taken by value, so the coroutine awaits its own copy even after _sequence has
// been given a newer move.
engine::Task<> ZoomCameraService::Play(engine::Sequence sequence, engine::CancellationToken token) {
    co_await sequence.WithCancellation(std::move(token));
}

}  // namespace game::CameraRelated::Services
