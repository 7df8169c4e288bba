#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine {

class Rigidbody;
namespace physics_detail {
class PhysicsWorld;
struct ColliderState;
}  // namespace physics_detail

// Base of the shapes that take part in physics (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider). A collider belongs to the nearest Rigidbody on its object or above it (a compound
// body when there are several); without one it is static. Scale of the object scales the shape.
//
// Which pairs report (everything else is silent):
// - Collision events need two solid colliders, one of them on a dynamic (non-kinematic) body.
//   Kinematic-kinematic and kinematic-static pairs neither push each other nor report.
// - Trigger events need at least one trigger and a Rigidbody (of any kind) on at least one side: a
//   kinematic trigger touching a static collider reports, two static colliders never do.
// - Layers that the collision matrix keeps apart (Physics::IgnoreLayerCollision) report nothing.
// - A disabled collider, or one on an inactive object, takes part in nothing. Disabling or destroying
//   a collider ends its contacts silently (no exit event on either side); enabling it again can give
//   a new enter event.
//
// When: Enter in the physics step where the contact begins, Stay in every later step while it
// lasts (not while both bodies sleep), Exit in the first step without it. Solid colliders touch
// when their surfaces come within 0.01 of each other; a trigger when it overlaps. Events run in the
// physics-callback hook after each step, pair by pair in the order the contacts began.
//
// Who receives an event of a collider C (each side of a pair gets its own, with the other side):
// - C's own events below (CollisionEnter()... TriggerExit()), also on a child collider of a body;
// - the components of C's body's object (C's own object when static) that implement
//   ICollisionListener / ITriggerListener, in component order, also when those components are
//   disabled. Components on the object of a child collider get nothing: its body's object does.
// Each collider pair is its own event: a body with two colliders on the ground gets two enters.
// Exceptions from receivers are logged; the remaining receivers still run.
class Collider : public Component {
public:
    ENGINE_COMPONENT(Collider)

    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    // The body this collider belongs to now, or null when it is static.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape.
    Bounds GetBounds() const;

    Event<const Collision&>& CollisionEnter() noexcept { return _collisionEnter; }
    Event<const Collision&>& CollisionStay() noexcept { return _collisionStay; }
    Event<const Collision&>& CollisionExit() noexcept { return _collisionExit; }
    Event<Collider&>& TriggerEnter() noexcept { return _triggerEnter; }
    Event<Collider&>& TriggerStay() noexcept { return _triggerStay; }
    Event<Collider&>& TriggerExit() noexcept { return _triggerExit; }

    ENGINE_FIELDS(Collider);
    void OnEnable() override;
    void OnDisable() override;

    // The shape as its subclass describes it (local space, unscaled).
    virtual physics_detail::ShapeDesc Describe() const = 0;
    physics_detail::ColliderState* State() const noexcept { return _state; }

protected:
    // Subclasses call this when their size changes.
    void ShapeChanged();

private:
    friend class physics_detail::PhysicsWorld;

    bool _isTrigger = false;
    physics_detail::ColliderState* _state = nullptr;
    Event<const Collision&> _collisionEnter;
    Event<const Collision&> _collisionStay;
    Event<const Collision&> _collisionExit;
    Event<Collider&> _triggerEnter;
    Event<Collider&> _triggerStay;
    Event<Collider&> _triggerExit;
};

}  // namespace engine
