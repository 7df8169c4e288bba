/*
 * Turns the settings of a six-axis joint into a JointDesc, the per-axis description that Describe
 * returns. Each setter stores its value first and then calls SettingsChanged, or ResetRestPose for
 * the secondary axis, so that a Describe call made from there on reads the new value. Describe
 * fills three linear and three angular axes in two passes, SetMotion for the freedom and range and
 * SetDrive for the spring. OwnFields hands the same settings to a field visitor.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

// The secondary axis sets the y direction of the joint frame in which limits and targets are
// measured, so this goes through ResetRestPose where the other setters call SettingsChanged.
void ConfigurableJoint::SetSecondaryAxis(const Vector3& axis) {
    _secondaryAxis = axis;
    ResetRestPose();
}

void ConfigurableJoint::SetXMotion(ConfigurableJointMotion motion) {
    _xMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetYMotion(ConfigurableJointMotion motion) {
    _yMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetZMotion(ConfigurableJointMotion motion) {
    _zMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXMotion(ConfigurableJointMotion motion) {
    _angularXMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYMotion(ConfigurableJointMotion motion) {
    _angularYMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZMotion(ConfigurableJointMotion motion) {
    _angularZMotion = motion;
    SettingsChanged();
}

void ConfigurableJoint::SetLinearLimit(const SoftJointLimit& limit) {
    _linearLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetLowAngularXLimit(const SoftJointLimit& limit) {
    _lowAngularXLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetHighAngularXLimit(const SoftJointLimit& limit) {
    _highAngularXLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYLimit(const SoftJointLimit& limit) {
    _angularYLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularZLimit(const SoftJointLimit& limit) {
    _angularZLimit = limit;
    SettingsChanged();
}

void ConfigurableJoint::SetXDrive(const JointDrive& drive) {
    _xDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetYDrive(const JointDrive& drive) {
    _yDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetZDrive(const JointDrive& drive) {
    _zDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetRotationDriveMode(RotationDriveMode mode) {
    _rotationDriveMode = mode;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularXDrive(const JointDrive& drive) {
    _angularXDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetAngularYZDrive(const JointDrive& drive) {
    _angularYZDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetSlerpDrive(const JointDrive& drive) {
    _slerpDrive = drive;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetPosition(const Vector3& target) {
    _targetPosition = target;
    SettingsChanged();
}

void ConfigurableJoint::SetTargetRotation(const Quaternion& target) {
    _targetRotation = target;
    SettingsChanged();
}

// A new setting needs a line here as well as its use in Describe, or the visitor passes it by.
void ConfigurableJoint::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_secondaryAxis));
    visitor(ENGINE_FIELD(_xMotion));
    visitor(ENGINE_FIELD(_yMotion));
    visitor(ENGINE_FIELD(_zMotion));
    visitor(ENGINE_FIELD(_angularXMotion));
    visitor(ENGINE_FIELD(_angularYMotion));
    visitor(ENGINE_FIELD(_angularZMotion));
    visitor(ENGINE_FIELD(_linearLimit));
    visitor(ENGINE_FIELD(_lowAngularXLimit));
    visitor(ENGINE_FIELD(_highAngularXLimit));
    visitor(ENGINE_FIELD(_angularYLimit));
    visitor(ENGINE_FIELD(_angularZLimit));
    visitor(ENGINE_FIELD(_xDrive));
    visitor(ENGINE_FIELD(_yDrive));
    visitor(ENGINE_FIELD(_zDrive));
    visitor(ENGINE_FIELD(_rotationDriveMode));
    visitor(ENGINE_FIELD(_angularXDrive));
    visitor(ENGINE_FIELD(_angularYZDrive));
    visitor(ENGINE_FIELD(_slerpDrive));
    visitor(ENGINE_FIELD(_targetPosition));
    visitor(ENGINE_FIELD(_targetRotation));
}

namespace {

// Free is the case where both flags end up false. The range is written for every motion, so low
// and high carry meaning only while limited is set.
void SetMotion(physics_detail::JointDesc::Axis& axis, ConfigurableJointMotion motion, float low, float high) {
    axis.locked = motion == ConfigurableJointMotion::Locked;
    axis.limited = motion == ConfigurableJointMotion::Limited;
    axis.low = low;
    axis.high = high;
}

void SetDrive(physics_detail::JointDesc::Axis& axis, const JointDrive& drive, float target) {
    // An inactive drive leaves the axis as SetMotion left it, with the spring fields at their
    // JointDesc defaults.
    if (!drive.IsActive())
        return;
    axis.spring = true;
    axis.stiffness = drive.positionSpring;
    axis.damping = drive.positionDamper;
    axis.target = target;
}

}  // namespace

physics_detail::JointDesc ConfigurableJoint::Describe() const {
    physics_detail::JointDesc d;
    d.secondaryAxis = _secondaryAxis;
    // One limit serves all three linear axes as a symmetric range: a limit of 2 gives low -2 and
    // high 2 on each axis set to Limited.
    const float l = _linearLimit.limit;
    SetMotion(d.linear[0], _xMotion, -l, l);
    SetMotion(d.linear[1], _yMotion, -l, l);
    SetMotion(d.linear[2], _zMotion, -l, l);
    SetDrive(d.linear[0], _xDrive, _targetPosition.x);
    SetDrive(d.linear[1], _yDrive, _targetPosition.y);
    SetDrive(d.linear[2], _zDrive, _targetPosition.z);
    // Angular x takes its two ends from separate limits, with the low one used as it stands, so a
    // range of -30 to 60 needs a low limit of -30. Angular y and z mirror a single limit.
    SetMotion(d.angular[0], _angularXMotion, _lowAngularXLimit.limit, _highAngularXLimit.limit);
    SetMotion(d.angular[1], _angularYMotion, -_angularYLimit.limit, _angularYLimit.limit);
    SetMotion(d.angular[2], _angularZMotion, -_angularZLimit.limit, _angularZLimit.limit);
    const Vector3 euler = _targetRotation.EulerAngles();
    // Brings an angle above 180 to its negative equivalent, so the drive target is the short way
    // round: 350 becomes -10, while 180 stays 180.
    auto wrap = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
    // In Slerp mode one drive serves all three angular axes; otherwise x has its own and y and z
    // share one. The targets are the same per-axis angles in both modes.
    const bool slerp = _rotationDriveMode == RotationDriveMode::Slerp;
    SetDrive(d.angular[0], slerp ? _slerpDrive : _angularXDrive, wrap(euler.x));
    SetDrive(d.angular[1], slerp ? _slerpDrive : _angularYZDrive, wrap(euler.y));
    SetDrive(d.angular[2], slerp ? _slerpDrive : _angularYZDrive, wrap(euler.z));
    return d;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ConfigurableJoint);
