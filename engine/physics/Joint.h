#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/JointDesc.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsWorld;
struct JointState;
}  // namespace physics_detail

// Base of the joints between the Rigidbody on the joint's object and ConnectedBody(), or a fixed
// point of the world when there is none. Anchor() is in the joint object's local space;
// ConnectedAnchor() in the connected body's (world space without one). With
// AutoConfigureConnectedAnchor (the default) the connected anchor is placed where the anchor is at
// the moment the joint is made or its connected body set, so connecting never jumps; the relative
// rotation at that moment is the joint's rest pose.
//
// The joint acts while its object is active, its own body and the connected body (if any) are in the
// world; it can be connected, disconnected, added and removed at run time. A joint without a Rigidbody
// on its object does nothing (logged once). Bodies linked by a joint do not collide with each other
// unless EnableCollision().
class Joint : public Component {
public:
    ENGINE_COMPONENT(Joint)

    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* ConnectedBody() const noexcept { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const noexcept { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& ConnectedAnchor() const noexcept { return _connectedAnchor; }
    void SetConnectedAnchor(const Vector3& anchor);
    bool AutoConfigureConnectedAnchor() const noexcept { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    // The joint's primary axis in local space (hinge axis; x of a configurable joint).
    const Vector3& Axis() const noexcept { return _axis; }
    void SetAxis(const Vector3& axis);
    bool EnableCollision() const noexcept { return _enableCollision; }
    void SetEnableCollision(bool enable);

    ENGINE_FIELDS(Joint);
    void OnEnable() override;
    void OnDisable() override;

    virtual physics_detail::JointDesc Describe() const = 0;

protected:
    // Subclasses call this when a setting changes; the constraint is rebuilt before the next step.
    void SettingsChanged();
    // Same, and the rest pose and automatic connected anchor are taken again from the current poses.
    void ResetRestPose();

private:
    friend class physics_detail::PhysicsWorld;

    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    Vector3 _axis = Vector3::right;
    bool _enableCollision = false;
    physics_detail::JointState* _state = nullptr;
};

}  // namespace engine
