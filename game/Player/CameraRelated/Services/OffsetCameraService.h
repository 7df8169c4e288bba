/*
 * Declares the camera service that follows a dragged object, with its tuning values and the state
 * its update steps share. A connection record and a few flags carry a drag from Connect through
 * the per-frame follow step to LateTick. The flags separate three stages: connected, zooming out,
 * and panning.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Player/CameraRelated/Services/ICameraCat.h"
#include "game/Player/CameraRelated/Services/ICameraCatSource.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/OffsetMultiplierCameraData.h"
#include "game/World/GameLocations/LocationType.h"

namespace engine {
class Camera;
}
namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}
namespace game::GameLocations {
class ILocationService;
}

namespace game::CameraRelated::Services {

// Scene objects: the main camera (SceneCameras); the cat (awaited through ISpawnCatService).
// The zoom-out runs along world z, the pan along the camera's right and up axes; LateTick runs after
// the camera scroller's Tick, whose clamp keeps x inside the location's scroll range.
class OffsetCameraService final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          ICameraCatSource, GameLocations::ILocationService>,
      public IOffsetCameraService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::ILateTickable {
    ENGINE_TYPE_NAME(OffsetCameraService)

public:
    // Zoom offsets are world units behind the rest z, durations are seconds, and each duration
    // also serves the glide back.
    static constexpr float CAT_DRAG_ZOOM_OFFSET = 1.25f;
    static constexpr float CAT_DRAG_ZOOM_DURATION = 0.6f;
    static constexpr float PROPS_DRAG_ZOOM_OFFSET = 0.6f;
    static constexpr float PROPS_DRAG_ZOOM_DURATION = 0.4f;
    static constexpr float CAT_ORIGIN_OFFSET_Y = 0.4f;
    static constexpr float DRAG_SENSITIVITY_Y = 0.01f;
    // Scales the arrow-button step against _cameraMovementSpeed: 10 * 0.3 = 3 units a second when
    // called each frame.
    static constexpr float TRANSLATE_STEP = 0.3f;

    ~OffsetCameraService() override;

    void Initialize() override;
    void Dispose() override;
    void LateTick() override;

    void Connect(engine::Transform& dragged) override;
    void Disconnect() override;
    void EnableItemScroll() override { _isInventoryItem = false; }
    // Holds back LateTick's movement while the multipliers are still worked out. The setting
    // outlasts Connect and Disconnect, so it stays until EnableItemScroll.
    void DisableItemScroll() override { _isInventoryItem = true; }
    void Translate(int direction) override;
    void ResetPosition() override;
    engine::Vector3 GetCurrentDefaultPosition() const override;

    // Still false right after Connect; it turns true with the first measured frame, for the cat
    // not before its drag state.
    bool IsConnected() const { return _connected; }
    float MovementSpeedMultiplierX() const { return _movementSpeedMultiplierX; }
    float MovementSpeedMultiplierY() const { return _movementSpeedMultiplierY; }

private:
    // One drag, replaced as a whole by Connect. connectScreenPointX stays at the pick-up point,
    // originScreenPointX moves from there toward the centre, and inCenter stays true once set.
    struct Connection {
        engine::Ref<engine::Transform> dragged;
        float connectScreenPointX = 0.0f;
        float originScreenPointX = 0.0f;
        bool inCenter = false;
    };

    engine::Task<> StartAsync(engine::CancellationToken token);
    void ZoomOut();
    void FollowFrame();
    void SetMovementSpeedMultiplier(float x, float y, bool left, bool isCat);
    bool CatInDragState() const;
    void StopFollowing();

    // Keyed by whether the dragged thing is the cat. Both keys need an entry, as operator[] would
    // quietly add a default one for a missing key.
    std::map<bool, OffsetMultiplierCameraData> _data{{true, {3.5f, 1.5f, 40.0f}},
                                                     {false, {3.5f, 1.5f, 40.0f}}};
    // How far the camera may rise above its rest y, in world units, by location.
    std::map<GameLocations::LocationType, float> _maxOffsetData{
        {GameLocations::LocationType::NONE, 0.5f},
        {GameLocations::LocationType::STREET, 0.5f},
        {GameLocations::LocationType::BATHROOM, 0.3f},
        {GameLocations::LocationType::MALL, 0.5f},
        {GameLocations::LocationType::BASEMENT, 0.3f}};
    // Width of the active zone as a multiple of the screen height, so the pan feels alike on wider
    // screens.
    float _coefficientActiveZone = 1.333f;
    // Units a second at multiplier 1. The sideways multiplier stays within -1 to 1, so the pan
    // does not go beyond 10 units a second.
    float _cameraMovementSpeed = 10.0f;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<ICameraCat> _cat;
    int _widthActiveZone = 0;
    int _halfActiveZone = 0;
    int _centerActiveZone = 0;
    float _movementSpeedMultiplierX = 0.0f;
    float _movementSpeedMultiplierY = 0.0f;
    float _initialCameraY = 0.0f;
    float _initialCameraZ = 0.0f;
    bool _connected = false;
    // True once the zoom-out of this connection has started, which keeps FollowFrame from starting
    // it again on each update.
    bool _cameraMoveStart = false;
    bool _isInventoryItem = false;
    bool _isCatTransform = false;
    // Shared by zoom-out and glide back; the old tween is killed before a new one starts, so the
    // two do not compete for the camera.
    engine::Tween _moveTween;
    // The FollowFrame subscription, empty when nothing is followed.
    std::shared_ptr<engine::IDisposable> _disposable;
    Connection _connection;
    engine::Lifetime _lifetime;
};

}  // namespace game::CameraRelated::Services
