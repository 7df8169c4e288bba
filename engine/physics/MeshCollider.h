#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/physics/Collider.h"

namespace engine {

// A convex shape: the hull of Points() (local space, scaled by the object's scale). There are no
// meshes; a concave outline is wrapped by its hull. Fewer than four points give an empty shape that
// touches nothing.
class MeshCollider : public Collider {
public:
    ENGINE_COMPONENT(MeshCollider)

    const std::vector<Vector3>& Points() const noexcept { return _points; }
    void SetPoints(std::vector<Vector3> points);

    ENGINE_FIELDS(MeshCollider);
    physics_detail::ShapeDesc Describe() const override;

private:
    std::vector<Vector3> _points;
};

}  // namespace engine
