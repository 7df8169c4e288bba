#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/CompositeDisposable.h"
#include "game/Player/InputRelated/IClickable.h"
#include "game/Player/InputRelated/IPointerInputHandler.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine
namespace game::CameraRelated::Services {
class GameCameraScrollerService;
}
namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}
namespace game::UI::UIRaycaster {
class GlobalUIRaycaster;
}

namespace game::InputRelated {

class IInputStateService;

// Reads the primary pointer every frame and every physics step and splits the scene's touches: onto a
// clickable prop, onto the rigid body under the finger (the rigidbody connector) or onto the camera
// scroller. The global UI raycaster is optional: without one the inventory bar never covers the pointer.
class InputView final : public engine::Uses<IInputStateService, IPointerInputHandler,
                                            CameraRelated::Services::GameCameraScrollerService,
                                            Core::SceneEnvironment::SceneEnvironmentProvider,
                                            engine::Optional<UI::UIRaycaster::GlobalUIRaycaster>>,
                        public engine::Component {
    ENGINE_COMPONENT(InputView)

public:
    // Longest press, in milliseconds, that still clicks a clickable.
    static constexpr int CLICK_INTERVAL = 100;
    // Farthest move, in pixels, between press and release that still clicks.
    static constexpr float CLICK_DISTANCE = 10.0f;
    static constexpr float RADIUS_SPHERE_CAST = 0.17f;

    void Construct();

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(InputView);

private:
    void GetInput();
    void GetMouseButton();
    void MoveMouse();
    void MouseDown();
    void MouseUp();
    void TryHitClickableByRaycast();
    bool TryHitRigidbodyBySphereCast(engine::LayerMask ignored, engine::Rigidbody*& body,
                                     engine::Vector3& point);
    engine::Vector3 PointerPosition() const;
    bool IsBlocked() const;

    engine::Ref<UI::UIRaycaster::GlobalUIRaycaster> _globalUIRaycaster;
    engine::LayerMask _ignoredLayerMask;
    engine::LayerMask _ignoredCustomizableLayerMask;

    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    engine::DateTime _lastClickableSelectedTime;
    engine::Ref<IClickable> _currentClickable;
    engine::Vector2 _clickStartPosition;
    engine::CompositeDisposable _disposables;
};

}  // namespace game::InputRelated
