#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;

// A joint limit: a distance for linear axes, degrees for angular ones.
struct SoftJointLimit {
    ENGINE_TYPE_NAME(SoftJointLimit)
    float limit = 0.0f;

    ENGINE_FIELDS(SoftJointLimit);
};

}  // namespace engine
