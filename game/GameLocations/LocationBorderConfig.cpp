/*
 * Finds a location's border row by a linear scan, so the first of several rows for one location
 * wins.
 */
#include "game/GameLocations/LocationBorderConfig.h"

namespace game::GameLocations {

ConnectorBorderData LocationBorderConfig::Find(LocationType location) const {
    for (const ConnectorBorderData& row : Borders) {
        if (row.LocationType == location) {
            return row;
        }
    }
    return {};
}

}  // namespace game::GameLocations
