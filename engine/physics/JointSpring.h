#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;

// The spring of a hinge: pulls towards targetPosition (degrees).
struct JointSpring {
    ENGINE_TYPE_NAME(JointSpring)
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;

    ENGINE_FIELDS(JointSpring);
};

}  // namespace engine
