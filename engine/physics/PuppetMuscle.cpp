/*
 * Hands a muscle's body, target and weight to a field visitor, one call each in that order.
 */
#include "engine/physics/PuppetMuscle.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PuppetMuscle::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(body));
    visitor(ENGINE_FIELD(target));
    visitor(ENGINE_FIELD(weight));
}

}  // namespace engine
