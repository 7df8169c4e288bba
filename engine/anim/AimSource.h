#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;
class Transform;

// One target of an aim constraint and its share of the aim.
struct AimSource {
    ENGINE_TYPE_NAME(AimSource)
    Ref<Transform> transform;
    float weight = 1.0f;

    ENGINE_FIELDS(AimSource);
};

}  // namespace engine
