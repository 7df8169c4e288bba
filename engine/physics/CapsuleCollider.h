#pragma once

#include "engine/json/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along a local axis (Direction(): 0 x, 1 y, 2 z) of Height() from end to end, caps
// included, and Radius(). The scale along the axis scales the height; the larger of the other two
// scales the radius. A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    ENGINE_COMPONENT(CapsuleCollider)

    const Vector3& Center() const noexcept { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);
    float Height() const noexcept { return _height; }
    void SetHeight(float height);
    int Direction() const noexcept { return _direction; }
    // Values outside 0-2 are refused with an error log.
    void SetDirection(int direction);

    ENGINE_FIELDS(CapsuleCollider);
    physics_detail::ShapeDesc Describe() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
