#pragma once

#include <string>

#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::CollectableCreator {

// What an item is rebuilt from: the values the inventory stores (or the reward service's draw).
struct CollectableFactoryArgs {
    // Exact member name of the item's object type.
    std::string Name;
    InteractableObjectsBase::InteractableObjectType Type =
        InteractableObjectsBase::InteractableObjectType::DefaultCollectable;
    InteractableObjectsBase::StateType State = InteractableObjectsBase::StateType::Blank;
    InteractableObjectsBase::EffectType Effect = InteractableObjectsBase::EffectType::Blank;
    // World-object id, may be empty.
    std::string Id;
    // Seconds left in a temporary state, and its full length.
    float RemainingTime = 0;
    float Duration = 0;
    int BulletsCount = 0;
};

}  // namespace game::CollectableCreator
