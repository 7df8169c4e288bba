#pragma once

#include "game/World/GameLocations/LocationType.h"

namespace game::GameLocations {

// The two ends of a location switch, told when it starts.
struct LocationSwitchData {
    // The location being left; NONE on the first load.
    LocationType PreviousLocation = LocationType::NONE;
    LocationType NextLocation = LocationType::NONE;
};

}  // namespace game::GameLocations
