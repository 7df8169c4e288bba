/*
 * Reads the flight points from the component's data and registers the component; the list is not
 * marked Required.
 */
#include "game/Locations/Street/Pipe/ExplosionAnimationPath.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace game::Locations::Street::Pipe {

void ExplosionAnimationPath::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_points));
}

}  // namespace game::Locations::Street::Pipe

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Pipe::ExplosionAnimationPath);
