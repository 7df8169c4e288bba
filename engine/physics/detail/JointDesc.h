#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

// What a joint asks of the constraint between its body (A) and the connected body or the world (B),
// in the joint frame: x along the joint's axis, y along its secondary axis.
struct JointDesc {
    enum class Kind { Constraint, DistanceSpring };
    struct Axis {
        bool locked = true;
        bool limited = false;  // else free (when not locked)
        float low = 0.0f;      // linear: distance; angular: degrees
        float high = 0.0f;
        bool spring = false;
        float stiffness = 0.0f;
        float damping = 0.0f;
        float target = 0.0f;
    };
    Kind kind = Kind::Constraint;
    Vector3 secondaryAxis = Vector3::up;
    std::array<Axis, 3> linear;
    std::array<Axis, 3> angular;
    // DistanceSpring only.
    float spring = 0.0f;
    float damper = 0.0f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

}  // namespace engine::physics_detail
