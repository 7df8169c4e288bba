#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameLocations {

// Where the cat is placed when a location has loaded: at its needs point, or at the door it came through.
enum class LocationLoadingPlace { Needs = 0, Door = 1 };
ENGINE_ENUM_NAMES(LocationLoadingPlace, Needs, Door);

}  // namespace game::GameLocations
