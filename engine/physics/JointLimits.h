#pragma once

#include "engine/core/TypeName.h"

namespace engine {

class FieldVisitor;

// The angle range of a hinge, in degrees.
struct JointLimits {
    ENGINE_TYPE_NAME(JointLimits)
    float min = 0.0f;
    float max = 0.0f;

    void Fields(FieldVisitor& visitor);
};

}  // namespace engine
