/*
 * Holds a sphere's centre and radius and describes them as a ShapeDesc for the physics code. Both
 * setters call ShapeChanged after storing the new value.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_center));
    visitor(ENGINE_FIELD(_radius));
}

physics_detail::ShapeDesc SphereCollider::Describe() const {
    physics_detail::ShapeDesc d;
    d.type = physics_detail::ShapeDesc::Type::Sphere;
    d.center = _center;
    // Passed on as stored, sign included; neither the magnitude nor the object's scale is applied
    // here.
    d.radius = _radius;
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SphereCollider);
