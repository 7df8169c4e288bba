/*
 * Turns the screen position of a dragged object into camera movement. Initialize takes the main
 * camera, then StartAsync waits for the cat and stores the active zone and the camera's rest y and
 * z, from which the later moves are measured. Connect subscribes FollowFrame, which works out two
 * speed multipliers from the object's screen position, and LateTick applies them as a camera step.
 * Depth is left to _moveTween, which zooms out during a drag and glides back on Disconnect.
 */
#include "game/Player/CameraRelated/Services/OffsetCameraService.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

OffsetCameraService::~OffsetCameraService() {
    // The per-frame subscription captures this, so it has to end before the members go.
    Dispose();
}

void OffsetCameraService::Initialize() {
    // Taken before StartAsync runs, which reads _camera for the rest position.
    _camera = SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    StartAsync(_lifetime.Token()).Forget();
}

// The rest pose is the camera's y and z when the cat arrives, and the zone is measured that once.
// On 1920 x 1080, ceil(1080 * 1.333) = 1440 gives a half width of 720 around x 960; on a narrower
// screen the clamp limits the zone to the screen width.
engine::Task<> OffsetCameraService::StartAsync(engine::CancellationToken token) {
    ICameraCat* cat = co_await Get<ICameraCatSource>()->GetCameraCatAsync(token);
    _cat = cat;
    const int width = engine::Screen::Width();
    _widthActiveZone = engine::Mathf::Clamp(
        engine::Mathf::CeilToInt(static_cast<float>(engine::Screen::Height()) * _coefficientActiveZone), 0,
        width);
    _halfActiveZone = _widthActiveZone / 2;
    _centerActiveZone = width / 2;
    if (engine::Camera* camera = _camera.Get()) {
        const engine::Vector3 position = camera->GetTransform().Position();
        _initialCameraY = position.y;
        _initialCameraZ = position.z;
    }
}

void OffsetCameraService::Dispose() {
    _lifetime.End();
    StopFollowing();
    _moveTween.Kill();
}

void OffsetCameraService::StopFollowing() {
    if (_disposable) {
        _disposable->Dispose();
        // Emptied so that a second call, as from Dispose after Disconnect, does nothing.
        _disposable.reset();
    }
}

bool OffsetCameraService::CatInDragState() const {
    ICameraCat* cat = _cat.Get();
    return cat && cat->IsDragged();
}

void OffsetCameraService::Connect(engine::Transform& dragged) {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    // A second Connect without a Disconnect would otherwise leave two FollowFrame subscriptions
    // running.
    StopFollowing();
    const float screenX = camera->WorldToScreenPoint(dragged.Position()).x;
    _connection = Connection{&dragged, screenX, screenX, false};
    ICameraCat* cat = _cat.Get();
    // Has to be known before ZoomOut, which picks its offset and duration by it. While no cat has
    // arrived, the object counts as a prop.
    _isCatTransform = cat && dragged.GetGameObject().Layer() == cat->CatLayer();
    _cameraMoveStart = false;
    // A prop zooms out at once. The cat can be pressed without being lifted, so its zoom waits in
    // FollowFrame for the drag state.
    if (!_isCatTransform) {
        ZoomOut();
        _cameraMoveStart = true;
    }
    _disposable = engine::EveryUpdate().Subscribe([this](engine::Unit) { FollowFrame(); });
}

void OffsetCameraService::ZoomOut() {
    _moveTween.Kill();
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    const float offset = _isCatTransform ? CAT_DRAG_ZOOM_OFFSET : PROPS_DRAG_ZOOM_OFFSET;
    const float duration = _isCatTransform ? CAT_DRAG_ZOOM_DURATION : PROPS_DRAG_ZOOM_DURATION;
    // The goal counts from the rest z, not the present one, so repeated zooms do not add up: with
    // rest z -5 a prop's zoom ends at -5.6.
    _moveTween = engine::Tweens::MoveZ(camera->GetTransform(), _initialCameraZ - offset, duration)
                     .SetEase(engine::Ease::InOutCubic);
}

// Pan strength is the object's distance from the zone's centre less that of a reference point
// (origin), both as shares of the half zone. The reference starts where the object was picked up
// and moves to the centre, so picking something up near an edge does not set the camera off at
// once.
void OffsetCameraService::FollowFrame() {
    engine::Transform* dragged = _connection.dragged.Get();
    engine::Camera* camera = _camera.Get();
    if (!dragged || !camera) {
        Disconnect();
        return;
    }
    if (!_cameraMoveStart) {
        if (!CatInDragState()) {
            return;
        }
        ZoomOut();
        _cameraMoveStart = true;
    }
    // Letting go of the cat needs no Disconnect from the caller: leaving the drag state ends the
    // following here.
    if (_isCatTransform && !CatInDragState()) {
        Disconnect();
        return;
    }

    const engine::Vector3 position = dragged->Position();
    const float x = camera->WorldToScreenPoint(position).x;
    // The cat's height is read 0.4 units above its origin. This point serves the rise, not the
    // pan.
    const engine::Vector3 heightPoint =
        _isCatTransform ? position + engine::Vector3(0.0f, CAT_ORIGIN_OFFSET_Y, 0.0f) : position;
    const float y = camera->WorldToScreenPoint(heightPoint).y;
    const float center = static_cast<float>(_centerActiveZone);
    const float half = static_cast<float>(_halfActiveZone);
    // Zero until StartAsync has measured the screen, and it is the divisor below.
    if (half <= 0.0f) {
        return;
    }
    const bool left = x < center;

    // Once the reference has reached the centre, the plain distance from the centre counts for the
    // rest of this connection.
    if (_connection.inCenter) {
        SetMovementSpeedMultiplier(engine::Mathf::Abs(x - center) / half, y, left, _isCatTransform);
        return;
    }

    float& origin = _connection.originScreenPointX;
    const float connect = _connection.connectScreenPointX;
    if (left) {
        if (origin >= center) {
            _connection.inCenter = true;
        }
        const float candidate = x < connect ? 2.0f * connect - x : x;
        origin = engine::Mathf::Clamp(candidate, origin, center);
    } else {
        if (origin <= center) {
            _connection.inCenter = true;
        }
        // An outward move is mirrored about the pick-up point: picked up at 600 and held at 640
        // gives 1200 - 640 = 560. With centre and half zone both 400, the strength is 0.6 - 0.4 =
        // 0.2. An inward move takes the reference along to x. The old origin is the upper bound,
        // so the reference does not go back outward.
        const float candidate = x > connect ? 2.0f * connect - x : x;
        origin = engine::Mathf::Clamp(candidate, center, origin);
    }

    // Set here and not in Connect, so LateTick waits for multipliers from a measured frame.
    _connected = true;
    SetMovementSpeedMultiplier(
        engine::Mathf::Abs(x - center) / half - engine::Mathf::Abs(origin - center) / half, y, left,
        _isCatTransform);

    // Draws the reference toward the centre while the object is held outside it, so the pan speeds
    // up even under a still finger.
    const float creep = _data[_isCatTransform].originOffsetMovementSpeed * engine::Time::DeltaTime();
    if (left && x < origin) {
        origin += creep;
    } else if (!left && x > origin) {
        origin -= creep;
    }
}

void OffsetCameraService::SetMovementSpeedMultiplier(float x, float y, bool left, bool isCat) {
    const OffsetMultiplierCameraData& data = _data[isCat];
    const float b = engine::Mathf::Exp(
        -engine::Mathf::Pow(data.smoothDistributionCoefficient * x * x, data.deadZoneCoefficient));
    _movementSpeedMultiplierX = left ? -(1.0f - b) : 1.0f - b;
    // Pixels above mid-screen times 0.01: 270 above gives 2.7, and a point below the middle gives
    // a negative value that lowers the camera.
    _movementSpeedMultiplierY =
        isCat ? (y - static_cast<float>(engine::Screen::Height() / 2)) * DRAG_SENSITIVITY_Y : 0.0f;
}

void OffsetCameraService::LateTick() {
    if (!_connected || _isInventoryItem) {
        return;
    }
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    engine::Transform& cameraTransform = camera->GetTransform();
    const float deltaTime = engine::Time::DeltaTime();
    const float dx = _cameraMovementSpeed * _movementSpeedMultiplierX * deltaTime;
    float dy = _cameraMovementSpeed * _movementSpeedMultiplierY * deltaTime;
    const auto found = _maxOffsetData.find(Get<GameLocations::ILocationService>()->CurrentLocation().Value());
    // A location without an entry gets 0, so the camera does not rise there.
    const float maxOffset = found != _maxOffsetData.end() ? found->second : 0.0f;
    const float cameraY = cameraTransform.Position().y;
    // Shortens the step to end on the limit: with rest y 1, limit 0.3 and camera y 1.25, a step of
    // 0.54 becomes 0.05.
    if (dy > 0.0f && cameraY + dy > _initialCameraY + maxOffset) {
        dy = _initialCameraY + maxOffset - cameraY;
    }
    if (dy < 0.0f && cameraY + dy < _initialCameraY) {
        dy = _initialCameraY - cameraY;
    }
    cameraTransform.Translate(engine::Vector3(dx, dy, 0.0f), engine::Space::Self);
}

void OffsetCameraService::Disconnect() {
    _connected = false;
    _cameraMoveStart = false;
    StopFollowing();
    _movementSpeedMultiplierX = 0.0f;
    _movementSpeedMultiplierY = 0.0f;
    // A zoom-out may still be running and would pull z against the glide.
    _moveTween.Kill();
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    engine::Transform& cameraTransform = camera->GetTransform();
    // _isCatTransform still holds the kind of the last connection, so the way back takes as long
    // as its zoom-out.
    const float duration = _isCatTransform ? CAT_DRAG_ZOOM_DURATION : PROPS_DRAG_ZOOM_DURATION;
    _moveTween =
        engine::Tweens::Move(cameraTransform,
                             engine::Vector3(cameraTransform.Position().x, _initialCameraY, _initialCameraZ),
                             duration)
            .SetEase(engine::Ease::InOutCubic);
}

void OffsetCameraService::Translate(int direction) {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        return;
    }
    engine::Transform& cameraTransform = camera->GetTransform();
    cameraTransform.Translate(engine::Vector3(static_cast<float>(direction) * _cameraMovementSpeed *
                                                  TRANSLATE_STEP * engine::Time::DeltaTime(),
                                              0.0f, 0.0f),
                              engine::Space::Self);
    const GameLocations::ConnectorBorderData& borders = Get<GameLocations::ILocationService>()->BorderData();
    // Checked after the step, so the camera has already moved when this throws. Equal borders pass
    // and pin x.
    if (borders.minX > borders.maxX) {
        throw std::invalid_argument("OffsetCameraService: the location's minX is greater than its maxX");
    }
    engine::Vector3 position = cameraTransform.Position();
    position.x = engine::Mathf::Clamp(position.x, borders.minX, borders.maxX);
    cameraTransform.SetPosition(position);
}

void OffsetCameraService::ResetPosition() {
    // A running tween would carry the camera off again. Following goes on, but a zoom-out already
    // started for this connection is not started again.
    _moveTween.Kill();
    if (engine::Camera* camera = _camera.Get()) {
        camera->GetTransform().SetPosition(GetCurrentDefaultPosition());
    }
}

// Without a camera x is 0; y and z are 0 until StartAsync has stored them.
engine::Vector3 OffsetCameraService::GetCurrentDefaultPosition() const {
    const engine::Camera* camera = _camera.Get();
    const float x = camera ? camera->GetTransform().Position().x : 0.0f;
    return {x, _initialCameraY, _initialCameraZ};
}

}  // namespace game::CameraRelated::Services
