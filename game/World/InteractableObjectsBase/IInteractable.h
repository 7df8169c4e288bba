#pragma once

#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::InteractableObjectsBase {

class InteractableOutline;
class StatableObject;

// An effect emitter: gives its effect to a statable object brought to it.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual InteractionObjectType GetInteractionObjectType() const = 0;
    virtual EffectType GetEffectType() const = 0;
    virtual InteractableOutline* GetInteractableOutline() const = 0;
    virtual void Interact(StatableObject& object) = 0;
    virtual bool IsInteractable(const StatableObject& object) const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace game::InteractableObjectsBase
