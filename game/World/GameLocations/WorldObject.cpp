/*
 * Exposes the id as a template field and registers the component so that templates can create it
 * by type name.
 */
#include "game/World/GameLocations/WorldObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::GameLocations {

void WorldObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_id));
}

}  // namespace game::GameLocations

ENGINE_REGISTER_COMPONENT(game::GameLocations::WorldObject);
