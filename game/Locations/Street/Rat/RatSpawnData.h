#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace game::Locations::Street::Rat {

// The remote rat roll: the percent chance of each roll and the seconds between rolls.
struct RatSpawnData {
    ENGINE_TYPE_NAME(RatSpawnData)
    int RatSpawnChance = 0;
    int CheckRatSpawnEvery = 0;

    ENGINE_FIELDS(RatSpawnData);
};

}  // namespace game::Locations::Street::Rat
