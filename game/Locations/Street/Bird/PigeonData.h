#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace game::Locations::Street::Bird {

// The remote pigeon roll: the percent chance that a pigeon comes when the street is built, and that a
// leaving pigeon drops a seed.
struct PigeonData {
    ENGINE_TYPE_NAME(PigeonData)
    int PigeonSpawnChance = 0;
    int SeedDropChance = 0;

    ENGINE_FIELDS(PigeonData);
};

}  // namespace game::Locations::Street::Bird
