#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}
namespace game::GameLocations {
class ILocationService;
}

namespace game::CameraRelated {
class CameraDamping;
}

namespace game::CameraRelated::Services {

class ICameraStateService;

// Drags the main camera sideways as if the finger held the scene, then lets it coast along the main
// camera's damping curve; keeps the camera x inside the location's x borders less BORDER_OFFSET.
// Ticked every frame by the container.
//
// Scene objects: the main camera (SceneCameras) with a CameraDamping component on its object (without
// one the camera stops at release), and SceneEnvironmentProvider's raycast camera (a disabled camera; it is
// moved to the main camera at each press and is the drag reference; without one nothing scrolls).
// The fire alarm service is optional: without one it never signals.
class GameCameraScrollerService final
    : public engine::Uses<ICameraStateService, GameLocations::ILocationService,
                          engine::Optional<GameLocations::IFireAlarmStateService>,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public IGameCameraScrollerService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::ITickable {
    ENGINE_TYPE_NAME(GameCameraScrollerService)

public:
    static constexpr float BORDER_OFFSET = 0.8f;

    ~GameCameraScrollerService() override;

    void Initialize() override;
    void Dispose() override;
    void Tick() override;

    void PointerDown(const engine::Plane& plane) override;
    void PointerUp() override;
    void ForceScrollingDisable() override;

    bool IsScrolling() const { return _isScrolling; }
    float ReleaseSpeed() const { return _releaseSpeed; }
    float MinX() const { return _minX; }
    float MaxX() const { return _maxX; }

private:
    void SetBorderX();
    engine::Vector3 GetRaycastPoint() const;
    void SetCameraX(float x);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::Camera> _raycastCamera;
    engine::Ref<CameraDamping> _cameraDamping;
    engine::Plane _plane;
    engine::Vector3 _startPoint;
    engine::Vector3 _cameraStartPosition;
    engine::Vector3 _prevRaycatPoint;
    float _releaseSpeed = 0.0f;
    float _startReleaseSpeed = 0.0f;
    float _dampingT = 1.0f;
    bool _isScrolling = false;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::CameraRelated::Services
