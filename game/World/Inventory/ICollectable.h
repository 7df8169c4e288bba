#pragma once

#include "game/World/CollectableCreator/ICollectable.h"

namespace game::Inventory {

// A world object that can go into the inventory, as the bar sees it: the name of its kind. The full
// item (CollectableCreator::ICollectable) derives from it.
using ICollectable = CollectableCreator::ICollectableName;

}  // namespace game::Inventory
