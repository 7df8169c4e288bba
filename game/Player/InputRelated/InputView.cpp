#include "game/Player/InputRelated/InputView.h"

#include <cmath>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/InputRelated/IClickable.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/Player/InputRelated/IPointerInputHandler.h"
#include "game/Utils/UI/PointerState.h"

namespace game::InputRelated {

namespace {

constexpr int PRIMARY_BUTTON = 0;

bool HasNoPointer(const engine::Vector2& pointer) {
    return std::isinf(pointer.x) || std::isinf(pointer.y) || pointer == engine::Vector2::negativeInfinity ||
           pointer == engine::Vector2::positiveInfinity;
}

engine::Vector3 Pixel(const engine::Vector2& pointer) {
    return engine::Vector3(pointer.x, pointer.y, 0.0f);
}

}  // namespace

void InputView::Construct() {
    _globalUIRaycaster = Get<UI::UIRaycaster::GlobalUIRaycaster>().get();
}

void InputView::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_ignoredLayerMask));
    visitor(ENGINE_FIELD(_ignoredCustomizableLayerMask));
}

void InputView::Start() {
    _camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera();
    _plane = engine::Plane(engine::Vector3(0.0f, 0.0f, -1.0f), 0.0f);
    _disposables.Add(Get<IInputStateService>()->CurrentInputState().Subscribe([this] { MouseUp(); }));
    _disposables.Add(engine::EveryUpdate().Subscribe([this] { GetInput(); }));
    _disposables.Add(engine::EveryFixedUpdate().Subscribe([this] { GetMouseButton(); }));
}

void InputView::OnDestroy() {
    _disposables.Dispose();
}

bool InputView::IsBlocked() const {
    return Get<IInputStateService>()->CurrentInputState().Value() == InputState::BLOCK;
}

void InputView::GetInput() {
    // In the order they happened: a tap within one frame is a press followed by its release, and a press
    // that follows the release of an earlier one stays open.
    for (const engine::ButtonEdge edge : engine::Input::MouseButtonEdges(PRIMARY_BUTTON)) {
        if (edge == engine::ButtonEdge::Press) {
            MouseDown();
        } else {
            MouseUp();
        }
    }
}

void InputView::GetMouseButton() {
    if (!IsBlocked() && engine::Input::GetMouseButton(PRIMARY_BUTTON)) {
        MoveMouse();
    }
}

void InputView::MoveMouse() {
    if (IsBlocked()) {
        return;
    }
    Get<IPointerInputHandler>()->HandleInput(InputData(InputTriggerType::Drag, PointerPosition(), nullptr));
}

void InputView::MouseDown() {
    const bool overInventory = _globalUIRaycaster && _globalUIRaycaster->IsPointerOnUI(
                                                         UI::UIRaycaster::Raycasters::InventoryUIRaycaster);
    if (Utils::UI::PointerState::IsPointerOnUI() || overInventory) {
        return;
    }
    TryHitClickableByRaycast();
    if (IsBlocked()) {
        return;
    }
    engine::Rigidbody* body = nullptr;
    engine::Vector3 point;
    if (_currentClickable || !TryHitRigidbodyBySphereCast(_ignoredLayerMask, body, point)) {
        Get<CameraRelated::Services::GameCameraScrollerService>()->PointerDown(_plane);
        return;
    }
    Get<IPointerInputHandler>()->HandleInput(InputData(InputTriggerType::PointerDown, point, body));
}

void InputView::TryHitClickableByRaycast() {
    _currentClickable = nullptr;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (HasNoPointer(pointer) || !_camera) {
        return;
    }
    const engine::Ray ray = _camera->ScreenPointToRay(Pixel(pointer));
    // The nearest clickable under the finger: a collider in front of it that neither clicks nor moves (a
    // prop's outer volume, a trigger) does not hide it; a body in front (the cat, a crate) does. One that
    // takes clicks now wins over a nearer one that does not (a prop of the room behind an interaction's
    // own lever while the interaction blocks the input).
    IClickable* nearest = nullptr;
    IClickable* clickable = nullptr;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(ray, engine::Mathf::Infinity, engine::Physics::DefaultRaycastLayers())) {
        engine::GameObject* object = hit.GetGameObject();
        auto* found = object ? object->GetComponent<IClickable>() : nullptr;
        if (found && !nearest) {
            nearest = found;
        }
        if (found && found->ClickAvailable()) {
            clickable = found;
            break;
        }
        if (hit.rigidbody) {
            break;
        }
    }
    if (!clickable) {
        clickable = nearest;
    }
    if (!clickable) {
        return;
    }
    _currentClickable = clickable;
    _lastClickableSelectedTime = engine::Clock::UtcNow();
    _clickStartPosition = pointer;
    clickable->PointerDown();
}

bool InputView::TryHitRigidbodyBySphereCast(engine::LayerMask ignored, engine::Rigidbody*& body,
                                            engine::Vector3& point) {
    body = nullptr;
    point = engine::Vector3::zero;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    if (HasNoPointer(pointer) || !_camera) {
        return false;
    }
    const engine::Ray ray = _camera->ScreenPointToRay(Pixel(pointer));
    // The nearest body the sphere meets, unless it lies behind the surface exactly under the finger: the
    // sphere's rim may first touch the edge of something that moves nothing (the walls of the car's trunk
    // around the shovel) and that does not hide the body under the finger.
    engine::RaycastHit surface;
    const float limit = engine::Physics::Raycast(ray, &surface, engine::Mathf::Infinity, ~ignored)
                            ? surface.distance
                            : engine::Mathf::Infinity;
    const engine::RaycastHit* hit = nullptr;
    engine::Rigidbody* found = nullptr;
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::SphereCastAll(ray, RADIUS_SPHERE_CAST, engine::Mathf::Infinity, ~ignored);
    for (const engine::RaycastHit& candidate : hits) {
        if (candidate.distance > limit) {
            break;
        }
        engine::GameObject* object = candidate.GetGameObject();
        found = object ? object->GetComponent<engine::Rigidbody>() : nullptr;
        if (found) {
            hit = &candidate;
            break;
        }
    }
    if (!found) {
        return false;
    }
    body = found;
    point = hit->point;
    return true;
}

void InputView::MouseUp() {
    if (IClickable* clickable = _currentClickable.Get()) {
        clickable->PointerUp();
        const engine::Vector2 pointer = engine::Input::MousePosition();
        const bool near = engine::Vector2::Distance(_clickStartPosition, pointer) <= CLICK_DISTANCE;
        const bool quick = engine::Clock::UtcNow() - _lastClickableSelectedTime <=
                           engine::TimeSpan::FromMilliseconds(CLICK_INTERVAL);
        if (near && quick) {
            clickable->Click();
        }
    }
    if (IsBlocked()) {
        return;
    }
    engine::Rigidbody* body = nullptr;
    engine::Vector3 point;
    TryHitRigidbodyBySphereCast(_ignoredCustomizableLayerMask, body, point);
    Get<IPointerInputHandler>()->HandleInput(InputData(InputTriggerType::PointerUp, PointerPosition(), body));
    Get<CameraRelated::Services::GameCameraScrollerService>()->PointerUp();
}

engine::Vector3 InputView::PointerPosition() const {
    if (!_camera) {
        return engine::Vector3::zero;
    }
    const engine::Ray ray = _camera->ScreenPointToRay(Pixel(engine::Input::MousePosition()));
    if (engine::Mathf::Approximately(engine::Vector3::Dot(ray.direction, _plane.normal), 0.0f)) {
        return _camera->GetTransform().Position();
    }
    // A point behind the camera is used as well.
    float distance = 0.0f;
    _plane.Raycast(ray, distance);
    return ray.GetPoint(distance);
}

}  // namespace game::InputRelated

ENGINE_REGISTER_COMPONENT(game::InputRelated::InputView);
