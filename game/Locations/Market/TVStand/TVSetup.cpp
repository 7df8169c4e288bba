/*
 * Names the serialized fields of two records, the stand's remote setup and its clip list, whose
 * visitors share this source file.
 */
#include "game/Locations/Market/TVStand/TVSetup.h"

#include "game/Locations/Market/TVStand/TVClipsAssetsConfig.h"

namespace game::Locations::Market::TVStand {

void TVSetup::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(StandMode));
    v(ENGINE_FIELD(NextVideoOnClick));
    v(ENGINE_FIELD(PlayAudio));
}

void TVClipsAssetsConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clipsReferences));
}

}  // namespace game::Locations::Market::TVStand
