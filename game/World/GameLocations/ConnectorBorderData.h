#pragma once

#include "engine/json/FieldVisitor.h"
#include "game/World/GameLocations/LocationType.h"

namespace game::GameLocations {

// A location's rectangle, in world units, within which dragged things and the camera stay.
struct ConnectorBorderData {
    GameLocations::LocationType LocationType = GameLocations::LocationType::NONE;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    ENGINE_FIELDS(ConnectorBorderData);
};

}  // namespace game::GameLocations
