/*
 * Turns a press and the pointer's movement into sideways camera motion, and a release into
 * coasting. PointerDown records the reference points and sets the shared state to SCROLLING; while
 * the press lasts, Tick places the camera from the pointer's distance to the press point and
 * measures its speed. After PointerUp, Tick moves the camera on with that speed, reduced along the
 * damping curve. Both ways of moving end in SetCameraX, which applies the borders that SetBorderX
 * derives at a location change.
 */
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/CameraDamping.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

namespace {

bool PointerOverUi() {
    const engine::ui::EventSystem* eventSystem = engine::ui::EventSystem::Current();
    // A scene without an event system counts as having no UI under the pointer.
    return eventSystem && eventSystem->IsPointerOverGameObject();
}

}  // namespace

GameCameraScrollerService::~GameCameraScrollerService() {
    // The location subscription captures this, so it must end before the object does; Dispose may
    // already have run and can be repeated.
    Dispose();
}

void GameCameraScrollerService::Initialize() {
    _camera = SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    if (engine::Camera* camera = _camera.Get()) {
        _cameraTransform = &camera->GetTransform();
        _cameraDamping = camera->GetComponent<CameraDamping>();
    } else {
        engine::Log::Error("GameCameraScrollerService: the scene has no main camera");
    }
    _raycastCamera = SceneCameras::Raycast(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    if (!_raycastCamera) {
        engine::Log::Error("GameCameraScrollerService: the scene has no raycast camera, scrolling is off");
    }
    // SetBorderX is called only from here; until it runs both borders are 0 and Tick would hold
    // the camera at x = 0.
    _disposable = Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
        [this](GameLocations::LocationType) { SetBorderX(); });
}

void GameCameraScrollerService::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void GameCameraScrollerService::SetBorderX() {
    if (engine::Transform* cameraTransform = _cameraTransform.Get()) {
        engine::Vector3 position = cameraTransform->Position();
        position.x = 0.0f;
        cameraTransform->SetPosition(position);
    }
    // Read at the moment the location value changes, so the location service must have the new
    // borders ready before it publishes. Borders of -2 and 3 give a range from -1.2 to 2.2.
    const GameLocations::ConnectorBorderData& borders = Get<GameLocations::ILocationService>()->BorderData();
    _minX = borders.minX + BORDER_OFFSET;
    _maxX = borders.maxX - BORDER_OFFSET;
}

void GameCameraScrollerService::PointerDown(const engine::Plane& plane) {
    _plane = plane;
    if (Get<ICameraStateService>()->CurrentCameraState().Value() == CameraState::LOCK_SCROLLING) {
        return;
    }
    if (Get<GameLocations::IFireAlarmStateService>() &&
        Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Value() ==
            GameLocations::FireAlarmState::SIGNAL) {
        return;
    }
    engine::Camera* raycastCamera = _raycastCamera.Get();
    engine::Camera* camera = _camera.Get();
    if (!raycastCamera || !camera) {
        return;
    }
    _isScrolling = true;
    Get<ICameraStateService>()->SetCameraState(CameraState::SCROLLING);
    // The raycast camera stays at the press position during the drag. Measuring with the moving
    // main camera would feed its own motion back into the pointer's position. This must come
    // before GetRaycastPoint, which uses that camera.
    raycastCamera->GetTransform().SetPosition(camera->GetTransform().Position());
    raycastCamera->SetFieldOfView(camera->FieldOfView());
    _startPoint = GetRaycastPoint();
    // Makes the first frame measure its speed from this press and not from the end of an earlier
    // drag.
    _prevRaycatPoint = _startPoint;
    _cameraStartPosition = camera->GetTransform().Position();
}

void GameCameraScrollerService::PointerUp() {
    // Without a running drag the state is left alone, so a stray release cannot clear a state set
    // by others.
    if (!_isScrolling) {
        return;
    }
    _isScrolling = false;
    Get<ICameraStateService>()->SetCameraState(CameraState::DEFAULT);
}

void GameCameraScrollerService::ForceScrollingDisable() {
    _isScrolling = false;
    _dampingT = 1.0f;
    _releaseSpeed = 0.0f;
    // Tick recomputes the release speed from this value each frame, so clearing only _releaseSpeed
    // would let the coasting go on.
    _startReleaseSpeed = 0.0f;
}

engine::Vector3 GameCameraScrollerService::GetRaycastPoint() const {
    const engine::Camera& raycastCamera = *_raycastCamera;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    const engine::Ray ray = raycastCamera.ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0.0f));
    // A miss behind the camera still gives its (negative) distance; a parallel ray gives 0.
    float distance = 0.0f;
    _plane.Raycast(ray, distance);
    return ray.GetPoint(distance);
}

void GameCameraScrollerService::SetCameraX(float x) {
    // Expects a live camera transform; Tick checks it before calling.
    engine::Vector3 position = _cameraTransform->Position();
    position.x = engine::Mathf::Clamp(x, _minX, _maxX);
    _cameraTransform->SetPosition(position);
}

void GameCameraScrollerService::Tick() {
    if (PointerOverUi()) {
        PointerUp();
        // Leaves before the coasting step, so the damping time stands still over the UI and
        // coasting goes on once the pointer is off it.
        return;
    }
    if (Get<ICameraStateService>()->CurrentCameraState().Value() == CameraState::LOCK_SCROLLING) {
        // Skips the border clamp as well, so others may place the camera outside the borders while
        // scrolling is locked.
        return;
    }
    engine::Transform* cameraTransform = _cameraTransform.Get();
    if (!cameraTransform) {
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    if (_isScrolling && _raycastCamera) {
        const engine::Vector3 finger = GetRaycastPoint();
        // Measured from the press and not added up frame by frame: pressing at 1 and moving to 3
        // puts a camera that started at 0 at -2. A finger that went beyond a border must come back
        // the same distance before the camera moves again.
        SetCameraX(_cameraStartPosition.x - (finger.x - _startPoint.x));
        _dampingT = 0.0f;
        // A frame without time (time scale 0) has no speed: keep the last one instead of dividing by 0.
        if (deltaTime > 0.0f) {
            // Only the latest frame counts: 0.2 units in 0.02 s is 10 units per second, and one
            // still frame before the release gives 0.
            _releaseSpeed = (finger.x - _prevRaycatPoint.x) / deltaTime;
            _startReleaseSpeed = _releaseSpeed;
        }
        _prevRaycatPoint = finger;
        return;
    }
    CameraDamping* damping = _cameraDamping.Get();
    // The clamp keeps a curve outside 0 to 1 from speeding the camera up or turning it round; with
    // no curve the whole speed is lost at once.
    const float lost = damping ? engine::Mathf::Clamp(damping->EvaluateDamping(_dampingT), 0.0f, 1.0f) : 1.0f;
    // Starts from the speed at release, so losses do not compound: 10 with a loss of 0.25 is 7.5.
    _releaseSpeed = _startReleaseSpeed * (1.0f - lost);
    const float multiplier = damping ? damping->DampingDurationMultiplier() : 1.0f;
    // A multiplier of 2 runs through the curve in half a second.
    _dampingT = _dampingT < 1.0f ? _dampingT + deltaTime * multiplier : 1.0f;
    // Runs at zero speed too, which brings a camera moved by other code back inside the borders.
    SetCameraX(cameraTransform->Position().x - _releaseSpeed * deltaTime);
}

}  // namespace game::CameraRelated::Services
