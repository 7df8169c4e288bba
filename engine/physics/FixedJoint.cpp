#include "engine/physics/FixedJoint.h"

namespace engine {

physics_detail::JointDesc FixedJoint::Describe() const {
    return physics_detail::JointDesc{};  // every axis locked
}

}  // namespace engine
