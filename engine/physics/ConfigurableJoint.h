#pragma once

#include "engine/json/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ConfigurableJointMotion.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointDrive.h"
#include "engine/physics/RotationDriveMode.h"
#include "engine/physics/SoftJointLimit.h"

namespace engine {

// A joint whose six axes are each locked, limited or free, with drives pulling towards a target.
// The joint frame: x along Axis(), y along SecondaryAxis(), z across both.
// - Linear axes: Limited means within +-LinearLimit() of the anchor.
// - Angular x: Limited means within [LowAngularXLimit(), HighAngularXLimit()] degrees; y and z
//   within +-AngularYLimit() / +-AngularZLimit() (y at most 90).
// - Drives: XDrive()/YDrive()/ZDrive() pull the connected anchor onto the anchor displaced by
//   TargetPosition() (joint frame); the rotation drives pull towards TargetRotation() relative to the
//   rest pose. A drive acts on an axis that is not locked.
// The pointer connector is one of these on a kinematic body that game code moves every step with
// MovePosition, with free linear axes and spring drives pulling the held body after it.
class ConfigurableJoint : public Joint {
public:
    ENGINE_COMPONENT(ConfigurableJoint)

    const Vector3& SecondaryAxis() const noexcept { return _secondaryAxis; }
    void SetSecondaryAxis(const Vector3& axis);

    ConfigurableJointMotion XMotion() const noexcept { return _xMotion; }
    ConfigurableJointMotion YMotion() const noexcept { return _yMotion; }
    ConfigurableJointMotion ZMotion() const noexcept { return _zMotion; }
    void SetXMotion(ConfigurableJointMotion motion);
    void SetYMotion(ConfigurableJointMotion motion);
    void SetZMotion(ConfigurableJointMotion motion);
    ConfigurableJointMotion AngularXMotion() const noexcept { return _angularXMotion; }
    ConfigurableJointMotion AngularYMotion() const noexcept { return _angularYMotion; }
    ConfigurableJointMotion AngularZMotion() const noexcept { return _angularZMotion; }
    void SetAngularXMotion(ConfigurableJointMotion motion);
    void SetAngularYMotion(ConfigurableJointMotion motion);
    void SetAngularZMotion(ConfigurableJointMotion motion);

    const SoftJointLimit& LinearLimit() const noexcept { return _linearLimit; }
    void SetLinearLimit(const SoftJointLimit& limit);
    const SoftJointLimit& LowAngularXLimit() const noexcept { return _lowAngularXLimit; }
    void SetLowAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& HighAngularXLimit() const noexcept { return _highAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& limit);
    const SoftJointLimit& AngularYLimit() const noexcept { return _angularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& limit);
    const SoftJointLimit& AngularZLimit() const noexcept { return _angularZLimit; }
    void SetAngularZLimit(const SoftJointLimit& limit);

    const JointDrive& XDrive() const noexcept { return _xDrive; }
    const JointDrive& YDrive() const noexcept { return _yDrive; }
    const JointDrive& ZDrive() const noexcept { return _zDrive; }
    void SetXDrive(const JointDrive& drive);
    void SetYDrive(const JointDrive& drive);
    void SetZDrive(const JointDrive& drive);
    RotationDriveMode GetRotationDriveMode() const noexcept { return _rotationDriveMode; }
    void SetRotationDriveMode(RotationDriveMode mode);
    const JointDrive& AngularXDrive() const noexcept { return _angularXDrive; }
    const JointDrive& AngularYZDrive() const noexcept { return _angularYZDrive; }
    const JointDrive& SlerpDrive() const noexcept { return _slerpDrive; }
    void SetAngularXDrive(const JointDrive& drive);
    void SetAngularYZDrive(const JointDrive& drive);
    void SetSlerpDrive(const JointDrive& drive);
    const Vector3& TargetPosition() const noexcept { return _targetPosition; }
    void SetTargetPosition(const Vector3& target);
    const Quaternion& TargetRotation() const noexcept { return _targetRotation; }
    void SetTargetRotation(const Quaternion& target);

    ENGINE_FIELDS(ConfigurableJoint);
    physics_detail::JointDesc Describe() const override;

private:
    Vector3 _secondaryAxis = Vector3::up;
    ConfigurableJointMotion _xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion _angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit _linearLimit;
    SoftJointLimit _lowAngularXLimit;
    SoftJointLimit _highAngularXLimit;
    SoftJointLimit _angularYLimit;
    SoftJointLimit _angularZLimit;
    JointDrive _xDrive;
    JointDrive _yDrive;
    JointDrive _zDrive;
    RotationDriveMode _rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive _angularXDrive;
    JointDrive _angularYZDrive;
    JointDrive _slerpDrive;
    Vector3 _targetPosition;
    Quaternion _targetRotation;
};

}  // namespace engine
