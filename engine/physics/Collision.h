#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a collision event tells the collider (or body) that receives it about the other side.
// Valid only during the callback.
// - GetCollider() is the other collider, GetRigidbody() the body it belongs to (null when static).
// - GetGameObject()/GetTransform() are the other body's object, else the other collider's object.
// - Contacts are ordered deepest first, so GetContact(0) is the point of greatest overlap. An exit
//   event has no contacts.
// - RelativeVelocity() is the other side's velocity minus this side's, both taken before the step
//   that produced the event: a ball falling onto still ground receives an upward relative velocity.
// - Impulse() is the total impulse that the step's contact resolution gave this side (zero on exit).
class Collision {
public:
    Collision() = default;
    Collision(Collider* other, Rigidbody* otherBody, std::vector<ContactPoint> contacts,
              Vector3 relativeVelocity, Vector3 impulse)
        : _collider(other),
          _rigidbody(otherBody),
          _contacts(std::move(contacts)),
          _relativeVelocity(relativeVelocity),
          _impulse(impulse) {}

    Collider* GetCollider() const noexcept { return _collider; }
    Rigidbody* GetRigidbody() const noexcept { return _rigidbody; }
    GameObject* GetGameObject() const noexcept;
    Transform* GetTransform() const noexcept;

    std::size_t ContactCount() const noexcept { return _contacts.size(); }
    // Throws std::out_of_range for an index past the contacts.
    const ContactPoint& GetContact(std::size_t index) const { return _contacts.at(index); }
    const std::vector<ContactPoint>& Contacts() const noexcept { return _contacts; }

    Vector3 RelativeVelocity() const noexcept { return _relativeVelocity; }
    Vector3 Impulse() const noexcept { return _impulse; }

private:
    Collider* _collider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    std::vector<ContactPoint> _contacts;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
};

}  // namespace engine
