/*
 * Runs a dummy handle as a small state machine driven by pointer events and Update. A press moves
 * it from following its body part to being dragged, and a release moves it back. While dragged,
 * the handle sits at the pointer's point and its connector eases after it; while following, the
 * connector is left alone. The shared service carries the drag flag and passes a press on to the
 * other handles, whose connectors then tween to them.
 */
#include "game/Locations/Street/DummyPivot.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street {

using Environment = engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>;

void DummyPivot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_pivotType));
    v(ENGINE_FIELD(_connectorTransform), engine::Required);
    v(ENGINE_FIELD(_dummyPartTransform), engine::Required);
    v(ENGINE_FIELD(_clickableObject));
}

void DummyPivot::Start() {
    // Without a provider the camera stays empty, and Update then leaves a dragged handle where it
    // is.
    if (const auto& environment = Get<Environment>()) {
        _camera = environment->GetCamera();
    }
    if (auto* clickable = _clickableObject.Get()) {
        _down = clickable->OnPointerDown().Add(this, &DummyPivot::HandlePointerDown);
        _up = clickable->OnPointerUp().Add(this, &DummyPivot::HandlePointerUp);
    }
}

void DummyPivot::OnDestroy() {
    _connectorTween.Kill();
    // The drag flag lives in the shared service, so a handle destroyed in mid-drag has to clear
    // it; no release will reach it afterwards.
    if (_dragging) {
        Get<IDummyService>()->SetPivotConnectState(false);
    }
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnPointerDown().Remove(_down);
        clickable->OnPointerUp().Remove(_up);
    }
}

void DummyPivot::SetPosition(const engine::Vector3& position) {
    if (engine::Transform* connector = _connectorTransform.Get()) {
        connector->SetPosition(position);
    }
    GetTransform().SetPosition(position);
}

void DummyPivot::SetConnectorPosition() {
    engine::Transform* connector = _connectorTransform.Get();
    if (!connector) {
        return;
    }
    // A second call during the 0.6 s replaces the running tween, so two tweens never pull the
    // connector at once.
    _connectorTween.Kill();
    _connectorTween =
        engine::Tweens::Move(*connector, GetTransform().Position(), CONNECTOR_SECONDS).SetLink(*this);
}

void DummyPivot::HandlePointerDown() {
    auto& service = *Get<IDummyService>();
    service.SetConnectorPositions(*this);
    service.SetPivotConnectState(true);
    _isFollowing = false;
    _dragging = true;
    // A tween left from another handle's press would compete with DragTo for the connector.
    _connectorTween.Kill();
    // The plane passes through the handle's position at the press, which keeps the handle's depth
    // constant while the pointer's ray meets the plane.
    _plane = engine::Plane(engine::Vector3::forward, GetTransform().Position());
}

void DummyPivot::HandlePointerUp() {
    // A release without a press on this handle must not clear a flag that another handle may have
    // set.
    if (!_dragging) {
        return;
    }
    Get<IDummyService>()->SetPivotConnectState(false);
    _dragging = false;
    _isFollowing = true;
}

void DummyPivot::DragTo(const engine::Vector3& point, float deltaTime) {
    GetTransform().SetPosition(point);
    if (engine::Transform* connector = _connectorTransform.Get()) {
        const engine::Vector3 from = connector->Position();
        // A 0.02 s frame covers 0.2 of the gap; from 0.1 s on the clamp puts the connector exactly
        // on the point.
        connector->SetPosition(from + (point - from) *
                                          engine::Mathf::Clamp(deltaTime * FOLLOWING_SPEED, 0.0f, 1.0f));
    }
}

void DummyPivot::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_dragging) {
        const engine::Camera* camera = _camera.Get();
        const engine::Vector2 pointer = engine::Input::MousePosition();
        if (camera && std::isfinite(pointer.x) && std::isfinite(pointer.y)) {
            const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
            float enter = 0.0f;
            DragTo(_plane.Raycast(ray, enter) ? ray.GetPoint(enter) : ray.origin, dt);
        }
        return;
    }
    if (!_isFollowing) {
        return;
    }
    if (const engine::Transform* part = _dummyPartTransform.Get()) {
        const engine::Vector3 position = GetTransform().Position();
        const engine::Vector3 toPart = part->Position() - position;
        // At 0.02 s the step is 0.1 units. A part 0.4 away is approached by a quarter of toPart;
        // one within 0.1 is reached exactly, which also keeps a zero distance out of the division.
        const float distance = std::sqrt(toPart.SqrMagnitude());
        const float step = dt * FOLLOWING_SPEED * 0.5f;
        GetTransform().SetPosition(distance <= step ? part->Position()
                                                    : position + toPart * (step / distance));
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::DummyPivot);
