/*
 * Describes a joint with no freedom by returning a default JointDesc, whose axes start locked.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

physics_detail::JointDesc FixedJoint::Describe() const {
    return physics_detail::JointDesc{};  // every axis locked
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::FixedJoint);
