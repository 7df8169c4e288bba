/*
 * Hands the hinge spring's strength, damping and target angle to the visitor, in that order.
 */
#include "engine/physics/JointSpring.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointSpring::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(spring));
    visitor(ENGINE_FIELD(damper));
    visitor(ENGINE_FIELD(targetPosition));
}

}  // namespace engine
