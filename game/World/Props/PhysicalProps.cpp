/*
 * Passes a few physics commands on to a prop's rigidbody and colliders, which are reached through
 * references filled in as component fields. Each call looks the target up again and does nothing
 * when it is gone, so callers need no check of their own.
 */
#include "game/World/Props/PhysicalProps.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game::Props {

void PhysicalProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_colliders));
}

void PhysicalProps::SetKinematicState(bool kinematic) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(kinematic);
    }
}

void PhysicalProps::SetVelocityLimit(float limit) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetMaxLinearVelocity(limit);
        body->SetMaxAngularVelocity(limit);
    }
}

void PhysicalProps::AddForce(const engine::Vector3& force, engine::ForceMode mode) {
    engine::Rigidbody* body = _rigidbody.Get();
    // Checked at each call, so a force sent while kinematic is dropped, not kept for the moment
    // the body is released.
    if (body && !body->IsKinematic()) {
        body->AddForce(force, mode);
    }
}

// Switches all listed colliders together; an empty reference is skipped and the rest still change.
void PhysicalProps::SetCollision(bool enabled) {
    for (const auto& collider : _colliders) {
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(enabled);
        }
    }
}

void PhysicalProps::EnableCollision() {
    SetCollision(true);
}

void PhysicalProps::DisableCollision() {
    SetCollision(false);
}

void PhysicalProps::ResetVelocity() {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(engine::Vector3::zero);
    }
}

}  // namespace game::Props

ENGINE_REGISTER_COMPONENT(game::Props::PhysicalProps);
