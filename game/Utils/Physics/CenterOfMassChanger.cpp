/*
 * Copies an edited offset into the rigid body in two steps: GetRigidbody caches the body, and each
 * later OnValidate writes the offset to it. Until the first step has run, edits change this
 * component's fields only.
 */
#include "game/Utils/Physics/CenterOfMassChanger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace game::Utils::Physics {

void CenterOfMassChanger::GetRigidbody() {
    _rb = GetComponent<engine::Rigidbody>();
    // Records that the lookup ran, not that it found a body, so OnValidate checks the reference as
    // well.
    _isRbSetupped = true;
}

void CenterOfMassChanger::Remove() {
    engine::Object::Destroy(this);
}

void CenterOfMassChanger::OnValidate() {
    if (!_isRbSetupped) {
        return;
    }
    if (engine::Rigidbody* body = _rb.Get()) {
        body->SetCenterOfMass({_x, _y, _z});
    }
}

engine::Vector3 CenterOfMassChanger::MarkerPosition() const {
    const engine::Transform& transform = GetTransform();
    // The offset is rotated but not scaled by the object's transform.
    return transform.Position() + transform.Rotation() * engine::Vector3(_x, _y, _z);
}

void CenterOfMassChanger::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_x));
    v(ENGINE_FIELD(_y));
    v(ENGINE_FIELD(_z));
    v(ENGINE_FIELD(_sphereRadius));
}

ENGINE_REGISTER_COMPONENT(CenterOfMassChanger);

}  // namespace game::Utils::Physics
