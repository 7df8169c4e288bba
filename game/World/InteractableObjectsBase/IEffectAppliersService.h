#pragma once

#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::InteractableObjectsBase {

class StatableObject;

// Turns an effect into a state change of an object through the applier of the effect (and kind).
class IEffectAppliersService {
public:
    virtual ~IEffectAppliersService() = default;
    // Throws std::runtime_error("There is no applier for this effect <name>") when there is none.
    virtual void ApplyEffect(EffectType effect, StatableObject& object) = 0;
    virtual void ApplyEffectWithVFX(EffectType effect, StatableObject& object) = 0;
};

}  // namespace game::InteractableObjectsBase
