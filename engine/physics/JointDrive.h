#pragma once

#include <limits>
#include "engine/json/Fields.h"

#include "engine/core/TypeName.h"

namespace engine {

class FieldVisitor;

// A spring with damping that pulls a joint axis towards its target: force = positionSpring * offset
// + positionDamper * relative speed. maximumForce is kept for scene data; the drive is not clamped.
struct JointDrive {
    ENGINE_TYPE_NAME(JointDrive)
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();

    bool IsActive() const noexcept { return positionSpring > 0.0f || positionDamper > 0.0f; }
    ENGINE_FIELDS(JointDrive);
};

}  // namespace engine
