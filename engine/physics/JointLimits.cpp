/*
 * Hands both ends of the hinge range to the visitor, min first.
 */
#include "engine/physics/JointLimits.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointLimits::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(min));
    visitor(ENGINE_FIELD(max));
}

}  // namespace engine
