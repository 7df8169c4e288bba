/*
 * Names the two fields of a door-point entry to the engine's field visitor.
 */
#include "game/World/GameLocations/LocationPointData.h"

#include "engine/json/FieldVisitor.h"

namespace game::GameLocations {

void LocationPointData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(LocationType));
    v(ENGINE_FIELD(Location));
}

}  // namespace game::GameLocations
