/*
 * Stores a box's centre and size, tells the physics world through ShapeChanged when either is set,
 * and hands both out as a ShapeDesc.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    // Comes after the assignment, so that Describe already gives the new centre.
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_center));
    visitor(ENGINE_FIELD(_size));
}

physics_detail::ShapeDesc BoxCollider::Describe() const {
    physics_detail::ShapeDesc d;
    d.type = physics_detail::ShapeDesc::Type::Box;
    d.center = _center;
    d.size = _size;
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BoxCollider);
