/*
 * Describes a joint that turns about one axis. The setters store a value and then call
 * SettingsChanged; Describe starts from a fully locked JointDesc and opens up angular[0] alone.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    SettingsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    _limits = limits;
    SettingsChanged();
}

void HingeJoint::SetUseSpring(bool use) {
    _useSpring = use;
    SettingsChanged();
}

void HingeJoint::SetSpring(const JointSpring& spring) {
    _spring = spring;
    SettingsChanged();
}

void HingeJoint::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_useLimits));
    visitor(ENGINE_FIELD(_limits));
    visitor(ENGINE_FIELD(_useSpring));
    visitor(ENGINE_FIELD(_spring));
}

physics_detail::JointDesc HingeJoint::Describe() const {
    physics_detail::JointDesc d;
    auto& turn = d.angular[0];
    turn.locked = false;
    turn.limited = _useLimits;
    // The bounds are copied even when limits are off; the limited flag says whether they count.
    turn.low = _limits.min;
    turn.high = _limits.max;
    // Without the spring, the axis keeps its default spring fields, whatever _spring holds.
    if (_useSpring) {
        turn.spring = true;
        turn.stiffness = _spring.spring;
        turn.damping = _spring.damper;
        turn.target = _spring.targetPosition;
    }
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::HingeJoint);
