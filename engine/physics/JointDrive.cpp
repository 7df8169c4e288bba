/*
 * Hands a drive's spring, damper and maximum force to the visitor, in that order.
 */
#include "engine/physics/JointDrive.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointDrive::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(positionSpring));
    visitor(ENGINE_FIELD(positionDamper));
    visitor(ENGINE_FIELD(maximumForce));
}

}  // namespace engine
