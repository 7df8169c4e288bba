#pragma once

#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/World/GameLocations/ConnectorBorderData.h"

namespace game::GameLocations {

// The border rows of the locations (content/configs/LocationBorderConfig.json).
struct LocationBorderConfig {
    ENGINE_TYPE_NAME(LocationBorderConfig)
    std::vector<ConnectorBorderData> Data;

    // The first row of `location`, or all zeros (with LocationType NONE) when there is none.
    ConnectorBorderData Find(LocationType location) const;

    ENGINE_FIELDS(LocationBorderConfig);
};

}  // namespace game::GameLocations
