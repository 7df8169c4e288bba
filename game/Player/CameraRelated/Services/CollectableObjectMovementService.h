#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"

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

// Scene objects: the main camera (SceneCameras). Button targets are elements of a screen-space
// canvas: their position is read as a screen point in pixels and projected on the world plane z = 0.
// Each inventory or customisation flight holds the location-change lock until it ends; the location is
// changeable again once no flight holds it.
class CollectableObjectMovementService final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          GameLocations::ILocationService>,
      public ICollectableObjectMovementService,
      public engine::IInitializable {
    ENGINE_TYPE_NAME(CollectableObjectMovementService)

public:
    static constexpr const char* RAYCAST_IGNORE_LAYER = "Ignore Raycast";
    static constexpr float MOVE_DURATION = 0.75f;
    static constexpr float BUTTON_INTERACT_DURATION = 0.125f;
    static constexpr float MOVE_TO_CAMERA_OFFSET = 3.0f;
    static constexpr float BUTTON_PULSE_SCALE = 1.3f;

    void Initialize() override;

    void SetCustomizationButtonTransform(engine::Transform& button) override;
    const InventoryFlyTarget& GetInventoryFlyTarget() const override { return _getInventoryFlyTarget; }
    void SetInventoryFlyTarget(InventoryFlyTarget target) override {
        _getInventoryFlyTarget = std::move(target);
    }

    void MoveToInventory(engine::Transform& item, std::function<void()> callback = {}) override;
    void MoveToCustomizationButton(engine::Transform& item, std::function<void()> callback = {}) override;
    void MoveToCamera(engine::Transform& item, std::function<void()> callback = {}) override;

    // Flights holding the location-change lock.
    int LocationLocks() const { return *_locationLocks; }

private:
    void Move(engine::Transform& item, engine::Transform& button, const engine::Vector3& restScale,
              std::function<void()> callback);
    engine::Vector3 GetTransformWorldPosition(const engine::Transform& uiTransform) const;
    void LockLocation();

    engine::Ref<engine::Transform> _customizationButtonTransform;
    engine::Vector3 _startScaleCustomizationButton = engine::Vector3::one;
    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    InventoryFlyTarget _getInventoryFlyTarget;
    std::shared_ptr<int> _locationLocks = std::make_shared<int>(0);
};

}  // namespace game::CameraRelated::Services
