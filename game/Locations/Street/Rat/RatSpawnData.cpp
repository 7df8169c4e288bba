/*
 * Names the two fields through which the JSON codec fills the rat record.
 */
#include "game/Locations/Street/Rat/RatSpawnData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Locations::Street::Rat {

void RatSpawnData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(RatSpawnChance));
    v(ENGINE_FIELD(CheckRatSpawnEvery));
}

}  // namespace game::Locations::Street::Rat
