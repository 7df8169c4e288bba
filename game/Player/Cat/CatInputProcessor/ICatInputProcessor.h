#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace game::Cat {

// Relays the player's pointer on the held cat and turns each press into a tap, a petting or a pull.
class ICatInputProcessor {
public:
    virtual ~ICatInputProcessor() = default;

    // Every release, with its world position.
    virtual engine::Event<const engine::Vector3&>& OnPointerUp() = 0;
    // Every drag step of a held cat: the finger's world position and where the drag body goes now.
    virtual engine::Event<const engine::Vector3&, const engine::Vector3&>& OnPointerDrag() = 0;
    virtual void PointerDown(const engine::Vector3& position, engine::Rigidbody* rigidbody) = 0;
    virtual void PointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition) = 0;
    // The body under the finger at release, or null; a forced release passes the zero vector.
    virtual void PointerUp(const engine::Vector3& position, engine::Rigidbody* rigidbody) = 0;
    // The cat is held and nearly still.
    virtual bool CanInteract() const = 0;
};

}  // namespace game::Cat
