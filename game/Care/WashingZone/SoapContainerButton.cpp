/*
 * Turns a press of the main mouse button into a Click when the pointer's ray from the main camera
 * meets this button's collider. Update polls for the press each frame and does nothing without a
 * collider or a main camera.
 */
#include "game/Care/WashingZone/SoapContainerButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game::WashingZone {

void SoapContainerButton::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
}

void SoapContainerButton::Update() {
    if (!_collider || !engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    // All hits along the 100-unit ray are checked, so another collider in front does not block the
    // button. Returning at the first match gives one click per press.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             camera->ScreenPointToRay(engine::Vector3(pointer.x, pointer.y, 0)), 100.0f)) {
        if (hit.collider == _collider.Get()) {
            Click();
            return;
        }
    }
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapContainerButton);
