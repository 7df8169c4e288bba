/*
 * Hands the location and the four limits of a border rectangle to a field visitor, in the order
 * they are declared.
 */
#include "game/World/GameLocations/ConnectorBorderData.h"

#include "engine/json/FieldVisitor.h"

namespace game::GameLocations {

void ConnectorBorderData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(LocationType));
    v(ENGINE_FIELD(minX));
    v(ENGINE_FIELD(maxX));
    v(ENGINE_FIELD(minY));
    v(ENGINE_FIELD(maxY));
}

}  // namespace game::GameLocations
