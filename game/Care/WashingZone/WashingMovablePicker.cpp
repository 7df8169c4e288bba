/*
 * Casts a ray on press to find a tool, moves that tool while the button is held, and lets it go on
 * button up. Update handles press and release, and LateUpdate the movement, so a tool picked in a
 * frame can already move in it. The held tool is kept twice, as an interface pointer for calls and
 * as a component Ref that tells whether it still exists.
 */
#include "game/Care/WashingZone/WashingMovablePicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::WashingZone {

void WashingMovablePicker::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_xBorder));
    v(ENGINE_FIELD(_yBorder));
    v(ENGINE_FIELD(_dragSpeed));
}

// A camera given through SetCamera beforehand is kept; otherwise the scene environment's camera is
// used, then the main one.
void WashingMovablePicker::Start() {
    if (_camera) {
        return;
    }
    auto environment = Get<Core::SceneEnvironment::SceneEnvironmentProvider>();
    engine::Camera* camera = environment ? environment->GetCamera() : nullptr;
    _camera.Reset(camera ? camera : engine::Camera::Main());
}

void WashingMovablePicker::SetCamera(engine::Camera* camera) {
    _camera.Reset(camera);
}

void WashingMovablePicker::Update() {
    if (!_enabled) {
        return;
    }
    // Press comes before release, so a tap that starts and ends within one frame picks the tool
    // and lets it go.
    if (engine::Input::GetMouseButtonDown(0)) {
        TryPick(engine::Input::MousePosition());
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        Release();
    }
}

void WashingMovablePicker::LateUpdate() {
    if (engine::Input::GetMouseButton(0)) {
        Drag(engine::Input::MousePosition(), engine::Time::DeltaTime());
    }
}

void WashingMovablePicker::TryPick(const engine::Vector2& screen) {
    if (!_camera) {
        return;
    }
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
        _camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0)), RAY_LENGTH);
    // The query does not sort its hits: the nearest hit that carries a tool counts.
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const engine::RaycastHit& hit : hits) {
        engine::Transform* transform = hit.GetTransform();
        IWashingMovableItem* item =
            transform ? transform->GetGameObject().GetComponent<IWashingMovableItem>() : nullptr;
        if (!item) {
            continue;
        }
        // A tool that refuses ends the search, so a tool behind it cannot be picked through it.
        if (!item->CheckPickOpportunity()) {
            return;
        }
        engine::Log::Info("WashingMovablePicker: {0} picked", transform->Name());
        _onPicked.Raise();
        _currentItem = item;
        // The raw pointer alone cannot show that the tool was destroyed, so Drag and Release test
        // this Ref before using it.
        _currentComponent.Reset(dynamic_cast<engine::Component*>(item));
        item->Pick();
        return;
    }
}

void WashingMovablePicker::Release() {
    if (!_currentItem || !_currentComponent) {
        _currentItem = nullptr;
        return;
    }
    IWashingMovableItem* item = _currentItem;
    // Listeners run before the tool's own Release, while CurrentItem still returns it.
    _onReleased.Raise();
    item->Release().Forget();
    _currentItem = nullptr;
    _currentComponent.Reset(nullptr);
}

void WashingMovablePicker::Drag(const engine::Vector2& screen, float deltaTime) {
    if (!_currentItem || !_currentComponent || !_camera) {
        return;
    }
    const engine::Vector3 point(screen.x, screen.y, 0);
    // The distance is measured from the last accepted point, so slow movement adds up: two steps
    // of 0.5 pixels the same way make 1.0 and pass.
    if (engine::Vector3::Distance(point, _previousTouchPosition) < DRAG_TRASHOLD) {
        return;
    }
    _previousTouchPosition = point;
    // Puts the target at the picker's depth along z: a camera at z -10 and a picker at z 2 give
    // 12.
    const float depth = std::abs(_camera->GetTransform().Position().z - GetTransform().Position().z);
    const engine::Vector3 target = _camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
    engine::Vector3 current = _currentItem->GetPosition();
    // The borders are set from the picker's place, so the washing corner can stand anywhere.
    const engine::Vector3 origin = GetTransform().Position();
    current.x = engine::Mathf::Clamp(current.x, origin.x + _xBorder.x, origin.x + _xBorder.y);
    current.y = engine::Mathf::Clamp(current.y, origin.y + _yBorder.x, origin.y + _yBorder.y);
    // At speed 10, a frame of 0.016 s covers 0.16 of the way; one of 0.2 s would give 2, which the
    // clamp cuts to 1 so the tool does not overshoot.
    const float t = engine::Mathf::Clamp01(deltaTime * _dragSpeed);
    // Depth is blended from _zPosition on each call, not from the tool's current z, so it does not
    // build up over frames.
    _currentItem->MovePosition(engine::Vector3(current.x + (target.x - current.x) * t,
                                               current.y + (target.y - current.y) * t,
                                               _zPosition + (target.z - _zPosition) * t));
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingMovablePicker);
