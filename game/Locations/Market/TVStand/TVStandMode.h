#pragma once

#include "engine/json/EnumNames.h"

namespace game::Locations::Market::TVStand {

// How the stand's screens divide the picture while a clip plays.
enum class TVStandMode {
    MonoRepeated = 0,  // every screen shows the whole picture
    MonoSplited = 1,   // each screen shows its own part
    Random = 2,        // laid out as MonoSplited
};
ENGINE_ENUM_NAMES(TVStandMode, MonoRepeated, MonoSplited, Random);

}  // namespace game::Locations::Market::TVStand
