#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/RigidbodyInterpolation.h"

namespace engine {

namespace physics_detail {
class PhysicsWorld;
struct BodyState;
}  // namespace physics_detail

// A simulated body. Its colliders are those on its object and on child objects down to the next
// Rigidbody; with none it still moves but touches nothing.
//
// Dynamic bodies are moved by the simulation, which writes their transform after every step;
// kinematic ones (IsKinematic) move only when told, pushing dynamic bodies out of their way.
// Transforms and bodies stay in step both ways: moving a body's transform in game code teleports
// the body at the next step (dynamic bodies keep their velocity); MovePosition/MoveRotation move a
// kinematic body smoothly over the next step (it gets the matching velocity and pushes what is in
// the way), and teleport a dynamic one.
//
// Defaults: mass 1, drag 0, angular drag 0.05, gravity on, not kinematic, no interpolation, no
// constraints, unlimited linear speed, angular speed at most 7 rad/s, centre of mass at the
// volume-weighted centre of the solid colliders.
//
// Drag d slows a body by the factor 1 / (1 + d * step) every step. The simulation integrates so that
// a body in free flight under constant force (gravity included) follows the exact parabola.
// Forces and velocity changes on a kinematic body are ignored.
class Rigidbody : public Component {
public:
    ENGINE_COMPONENT(Rigidbody)

    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const noexcept { return _mass; }
    // Values below 1e-7 (and NaN) become 1e-7.
    void SetMass(float mass);
    float Drag() const noexcept { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const noexcept { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const noexcept { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { _interpolation = interpolation; }
    RigidbodyConstraints Constraints() const noexcept { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // All three rotation axes frozen.
    bool FreezeRotation() const noexcept {
        return HasFlag(_constraints, RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);
    // Speed limits, applied every step; infinity means none. Negative values count as 0.
    float MaxLinearVelocity() const noexcept { return _maxLinearVelocity; }
    void SetMaxLinearVelocity(float speed);
    float MaxAngularVelocity() const noexcept { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Both limits at once.
    void SetVelocityLimit(float linear, float angular);

    // Centre of mass in the object's local space.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    // Back to the automatic centre.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    // Pose of the body (its object's pose as the simulation has it, or where game code has put its
    // transform since the last step). Setting teleports at once (the transform follows).
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // Velocity of the body at a world point (including its turning).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Also turns the body when the point is off its centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // World-space torque; Acceleration and VelocityChange ignore the inertia.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // The push of an explosion modelled as a sphere of `explosionRadius` around `explosionPosition`:
    // - distance d is from the centre to the nearest point of the body's collider bounds (to its
    //   centre of mass when it has no collider); d >= radius gives nothing, except that radius 0
    //   means no fall-off and no limit;
    // - the magnitude is explosionForce * (1 - d / radius) (explosionForce itself for radius 0);
    // - the direction runs from the centre, lowered by `upwardsModifier` along world y, to the body's
    //   centre of mass (world up when the two coincide);
    // - it acts at the centre of mass (no turning), in `mode` (Force by default).
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    ENGINE_FIELDS(Rigidbody);
    void OnEnable() override;
    void OnDisable() override;

    physics_detail::BodyState* State() const noexcept { return _state; }

private:
    friend class physics_detail::PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _maxLinearVelocity = std::numeric_limits<float>::infinity();
    float _maxAngularVelocity = 7.0f;
    bool _automaticCenterOfMass = true;
    Vector3 _centerOfMass;
    // Kept while the body is not in a world.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    physics_detail::BodyState* _state = nullptr;
};

}  // namespace engine
