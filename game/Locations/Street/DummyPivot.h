#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Locations/Street/DummyPivotType.h"
#include "game/Locations/Street/IDummyService.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {

// A handle on one of the dummy's body parts: dragged on a plane facing the camera it pulls its connector
// (the point the body part is pulled toward); released it follows its body part back at 5 units a second.
class DummyPivot final
    : public engine::Uses<IDummyService, engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(DummyPivot)

public:
    static constexpr float FOLLOWING_SPEED = 10.0f;
    static constexpr float CONNECTOR_SECONDS = 0.6f;

    DummyPivotType PivotType() const noexcept { return _pivotType; }
    engine::Transform* ConnectorTransform() const { return _connectorTransform.Get(); }
    // Puts both the connector and the handle at `position`.
    void SetPosition(const engine::Vector3& position);
    // Tweens the connector to the handle in 0.6 s.
    void SetConnectorPosition();

    void HandlePointerDown();
    void HandlePointerUp();
    // One drag step with the pointer's point on the drag plane.
    void DragTo(const engine::Vector3& point, float deltaTime);
    bool IsFollowing() const noexcept { return _isFollowing; }
    bool IsDragged() const noexcept { return _dragging; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ENGINE_FIELDS(DummyPivot);

private:
    DummyPivotType _pivotType = DummyPivotType::NONE;
    engine::Ref<engine::Transform> _connectorTransform;
    engine::Ref<engine::Transform> _dummyPartTransform;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    engine::Tween _connectorTween;
    bool _isFollowing = true;
    bool _dragging = false;
    engine::EventHandle _down;
    engine::EventHandle _up;
};

}  // namespace game::Locations::Street
