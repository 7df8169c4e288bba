#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;

// The angle range of a hinge, in degrees.
struct JointLimits {
    ENGINE_TYPE_NAME(JointLimits)
    float min = 0.0f;
    float max = 0.0f;

    ENGINE_FIELDS(JointLimits);
};

}  // namespace engine
