/*
 * Names the game's locations; saved position records store them by these numbers.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameLocations {

enum class LocationType { NONE = 0, STREET = 1, BATHROOM = 2, MALL = 3, BASEMENT = 4 };
ENGINE_ENUM_NAMES(LocationType, NONE, STREET, BATHROOM, MALL, BASEMENT);

}  // namespace game::GameLocations
