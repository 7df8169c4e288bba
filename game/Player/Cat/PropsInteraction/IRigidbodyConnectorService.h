#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/Player/InputRelated/IPointerInputHandler.h"

namespace engine {
class Rigidbody;
}

namespace game::Cat::PropsInteraction {

// Holds what the player's finger picked up: props on the scene's connector joint, the cat through the
// cat input processor.
class IRigidbodyConnectorService : public InputRelated::IPointerInputHandler {
public:
    // The pressed body, after a prop pick-up or a press on the cat.
    virtual engine::Event<engine::Rigidbody*>& BodyConnected() = 0;
    // The released body and whether the release was a click; the cat always gives its drag body and false.
    virtual engine::Event<engine::Rigidbody*, bool>& BodyReleased() = 0;
    // Attaches the body to the joint only.
    virtual void SetJointedRigidbody(engine::Rigidbody* rigidbody) = 0;
    // The whole prop set-up without moving the joint and without BodyConnected (items dragged out of the
    // inventory bar).
    virtual void SetJointedCustomizable(engine::Rigidbody* rigidbody) = 0;
    // PointerDown presses, PointerUp releases (the record's body is the one under the finger), Drag moves;
    // other triggers only update LastPointerPosition.
    void HandleInput(const InputRelated::InputData& data) override = 0;
    // A release at position zero with the given body under the finger.
    virtual void ForceRelease(engine::Rigidbody* rigidbody) = 0;
    virtual engine::Rigidbody* JointedRigidbody() const = 0;
    virtual engine::Vector3 LastPointerPosition() const = 0;
    virtual bool IsCatConnected() const = 0;
};

}  // namespace game::Cat::PropsInteraction
