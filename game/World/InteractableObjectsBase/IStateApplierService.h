#pragma once

#include "engine/core/Event.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace engine {
class GameObject;
}

namespace game::InteractableObjectsBase {

class StatableObject;

// Puts a statable object into a state: its mesh, its state effect, its timer; Burned turns it into coal.
class IStateApplierService {
public:
    virtual ~IStateApplierService() = default;

    // Fires on every state change applied with VFX (the street's change puff).
    virtual engine::Event<>& PlayVFX() = 0;
    // Raised with the object that burned, before it is destroyed.
    virtual engine::Event<engine::GameObject&>& CoalCreatedFromWorld() = 0;
    virtual void ApplyByType(StatableObject& target, StateType state) = 0;
    virtual void ApplyByTypeWithVFX(StatableObject& target, StateType state) = 0;
};

}  // namespace game::InteractableObjectsBase
