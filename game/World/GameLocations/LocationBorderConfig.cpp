/*
 * Finds a location's border row by scanning Data in order, and names Data as the JSON field. The
 * row is returned by value, so callers may keep it after the config is gone.
 */
#include "game/World/GameLocations/LocationBorderConfig.h"

#include "engine/json/FieldVisitor.h"

namespace game::GameLocations {

ConnectorBorderData LocationBorderConfig::Find(LocationType location) const {
    for (const ConnectorBorderData& row : Data) {
        if (row.LocationType == location) {
            return row;
        }
    }
    return {};
}

}  // namespace game::GameLocations

namespace game::GameLocations {

void LocationBorderConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Data));
}

}  // namespace game::GameLocations
