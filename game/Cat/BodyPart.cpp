/*
 * Reads a body part's type from its data and makes the component available by registration.
 */
#include "game/Cat/BodyPart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::Cat {

void BodyPart::Fields(engine::FieldVisitor& visitor) {
    visitor("_partType", _partType);
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::BodyPart);
