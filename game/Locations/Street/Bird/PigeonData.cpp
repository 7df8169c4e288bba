/*
 * Names the two chances as fields, so that the JSON codec can fill the record.
 */
#include "game/Locations/Street/Bird/PigeonData.h"

#include "engine/json/FieldVisitor.h"

namespace game::Locations::Street::Bird {

void PigeonData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(PigeonSpawnChance));
    v(ENGINE_FIELD(SeedDropChance));
}

}  // namespace game::Locations::Street::Bird
