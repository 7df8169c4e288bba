/*
 * Passes a joint limit's single value to a field visitor.
 */
#include "engine/physics/SoftJointLimit.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void SoftJointLimit::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(limit));
}

}  // namespace engine
