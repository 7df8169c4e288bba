#pragma once

#include "engine/core/TypeName.h"

namespace engine {

class FieldVisitor;

// A joint limit: a distance for linear axes, degrees for angular ones.
struct SoftJointLimit {
    ENGINE_TYPE_NAME(SoftJointLimit)
    float limit = 0.0f;

    void Fields(FieldVisitor& visitor);
};

}  // namespace engine
