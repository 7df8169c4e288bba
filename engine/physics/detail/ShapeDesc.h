#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine::physics_detail {

// A collider's shape in its object's local space, before the object's scale.
struct ShapeDesc {
    enum class Type { Box, Sphere, Capsule, Hull };
    Type type = Type::Box;
    Vector3 center;
    Vector3 size = Vector3::one;  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule, end to end
    int direction = 1;            // capsule axis: 0 x, 1 y, 2 z
    std::vector<Vector3> points;  // hull
};

}  // namespace engine::physics_detail
