#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Market/TVStand/TVStandMode.h"

namespace game::Locations::Market::TVStand {

// The remote setup of the TV stand ("tvStandSetup"). NextVideoOnClick is carried but read by nothing.
struct TVSetup {
    ENGINE_TYPE_NAME(TVSetup)

    TVStandMode StandMode = TVStandMode::MonoSplited;
    bool NextVideoOnClick = true;
    bool PlayAudio = false;

    ENGINE_FIELDS(TVSetup);
};

}  // namespace game::Locations::Market::TVStand
