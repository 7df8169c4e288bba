/*
 * Stores the settings of a distance spring and describes them as a JointDesc. The setters raise
 * negative values to 0 and then call SettingsChanged.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void SpringJoint::SetSpring(float spring) {
    _spring = std::max(0.0f, spring);
    SettingsChanged();
}

void SpringJoint::SetDamper(float damper) {
    _damper = std::max(0.0f, damper);
    SettingsChanged();
}

void SpringJoint::SetMinDistance(float distance) {
    _minDistance = std::max(0.0f, distance);
    SettingsChanged();
}

void SpringJoint::SetMaxDistance(float distance) {
    _maxDistance = std::max(0.0f, distance);
    SettingsChanged();
}

void SpringJoint::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_spring));
    visitor(ENGINE_FIELD(_damper));
    visitor(ENGINE_FIELD(_minDistance));
    visitor(ENGINE_FIELD(_maxDistance));
}

physics_detail::JointDesc SpringJoint::Describe() const {
    physics_detail::JointDesc d;
    d.kind = physics_detail::JointDesc::Kind::DistanceSpring;
    d.spring = _spring;
    d.damper = _damper;
    // The two distances can be set in either order, so they are sorted here and not in the
    // setters: a minimum of 3 with a maximum of 1 gives the range 1 to 3, while the fields keep
    // their values.
    d.minDistance = std::min(_minDistance, _maxDistance);
    d.maxDistance = std::max(_minDistance, _maxDistance);
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpringJoint);
