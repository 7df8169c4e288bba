#pragma once

#include "game/CollectableCreator/ICollectable.h"

namespace game::Inventory {

// A carriable item as the inventory sees it.
using ICollectable = CollectableCreator::ICollectable;

}  // namespace game::Inventory
