/*
 * Keeps a capsule's measures and turns them into a ShapeDesc on request. The setters store first
 * and then call ShapeChanged, so Describe already gives the new values when the world is told.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider.SetDirection: {0} is not 0, 1 or 2", direction);
        // The old axis stays, and the world is not told of a change.
        return;
    }
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_center));
    visitor(ENGINE_FIELD(_radius));
    visitor(ENGINE_FIELD(_height));
    visitor(ENGINE_FIELD(_direction));
}

physics_detail::ShapeDesc CapsuleCollider::Describe() const {
    physics_detail::ShapeDesc d;
    d.type = physics_detail::ShapeDesc::Type::Capsule;
    d.center = _center;
    d.radius = _radius;
    d.height = _height;
    // Copied as stored; GetBounds clamps it to 0-2 before using it as an index.
    d.direction = _direction;
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::CapsuleCollider);
