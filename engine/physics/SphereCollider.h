#pragma once

#include "engine/json/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of Radius() around Center(); the largest axis of the object's scale scales the radius.
class SphereCollider : public Collider {
public:
    ENGINE_COMPONENT(SphereCollider)

    const Vector3& Center() const noexcept { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const noexcept { return _radius; }
    // Negative radii count by their magnitude.
    void SetRadius(float radius);

    ENGINE_FIELDS(SphereCollider);
    physics_detail::ShapeDesc Describe() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace engine
