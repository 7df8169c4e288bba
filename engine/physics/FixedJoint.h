#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies (or the body and the world) in their relative pose.
class FixedJoint : public Joint {
public:
    ENGINE_COMPONENT(FixedJoint)

    physics_detail::JointDesc Describe() const override;
};

}  // namespace engine
