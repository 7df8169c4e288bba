#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;
class Rigidbody;
class Transform;

// One body of a puppet and the animated transform it follows. `weight` scales the puppet's pin and
// muscle weights for this body (0 lets it hang free in active mode).
struct PuppetMuscle {
    ENGINE_TYPE_NAME(PuppetMuscle)
    Ref<Rigidbody> body;
    Ref<Transform> target;
    float weight = 1.0f;

    ENGINE_FIELDS(PuppetMuscle);
};

}  // namespace engine
