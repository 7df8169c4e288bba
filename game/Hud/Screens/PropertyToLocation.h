#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/Fields.h"
#include "game/Data/PropertyType.h"
#include "game/World/GameLocations/LocationType.h"

namespace game::Screens {

// An entry of the needs panel's editor list: the location a tap on the need's bar leads to.
struct PropertyToLocation {
    ENGINE_TYPE_NAME(PropertyToLocation)
    Properties::PropertyType PropertyType = Properties::PropertyType::Mood;
    GameLocations::LocationType LocationType = GameLocations::LocationType::NONE;

    ENGINE_FIELDS(PropertyToLocation);
};

}  // namespace game::Screens
