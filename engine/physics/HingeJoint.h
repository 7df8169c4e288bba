#pragma once

#include "engine/json/Fields.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"
#include "engine/physics/JointSpring.h"

namespace engine {

// Lets the body turn only about Axis() through Anchor(), optionally within Limits() and pulled by
// Spring() towards its target angle (degrees from the rest pose).
class HingeJoint : public Joint {
public:
    ENGINE_COMPONENT(HingeJoint)

    bool UseLimits() const noexcept { return _useLimits; }
    void SetUseLimits(bool use);
    const JointLimits& Limits() const noexcept { return _limits; }
    void SetLimits(const JointLimits& limits);
    bool UseSpring() const noexcept { return _useSpring; }
    void SetUseSpring(bool use);
    const JointSpring& Spring() const noexcept { return _spring; }
    void SetSpring(const JointSpring& spring);

    ENGINE_FIELDS(HingeJoint);
    physics_detail::JointDesc Describe() const override;

private:
    bool _useLimits = false;
    JointLimits _limits;
    bool _useSpring = false;
    JointSpring _spring;
};

}  // namespace engine
