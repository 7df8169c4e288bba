/*
 * Exposes a world object's _id to the field visitor, nothing more.
 */
#include "game/GameLocations/WorldObject.h"

#include "engine/json/FieldVisitor.h"

namespace game::GameLocations {

void WorldObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_id));
}

}  // namespace game::GameLocations
