/*
 * Describes a list of points to the physics world as a convex hull.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

// The new points are stored before ShapeChanged(), so a shape described from then on uses them.
// Taking the list by value lets callers move it in.
void MeshCollider::SetPoints(std::vector<Vector3> points) {
    _points = std::move(points);
    ShapeChanged();
}

void MeshCollider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_points));
}

physics_detail::ShapeDesc MeshCollider::Describe() const {
    physics_detail::ShapeDesc d;
    d.type = physics_detail::ShapeDesc::Type::Hull;
    d.points = _points;
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshCollider);
