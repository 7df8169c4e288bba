#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameLocations {

// The state of a world object that has states (and of its items in the inventory).
enum class StateType { Blank = 0, Wet = 1, Dirty = 2, Burning = 3, Burned = 4 };
ENGINE_ENUM_NAMES(StateType, Blank, Wet, Dirty, Burning, Burned);

}  // namespace game::GameLocations
