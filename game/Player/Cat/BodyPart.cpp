/*
 * Passes the body part's one stored field, _partType, to the visitor and registers the component.
 */
#include "game/Player/Cat/BodyPart.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::Cat {

void BodyPart::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_partType));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::BodyPart);
