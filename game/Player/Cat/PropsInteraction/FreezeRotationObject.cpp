/*
 * Registers the component and passes its two settings to the engine's field visitor; a setting
 * left out of OwnFields would not reach the visitor.
 */
#include "game/Player/Cat/PropsInteraction/FreezeRotationObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::Cat::PropsInteraction {

void FreezeRotationObject::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_useCurrentRotation));
    visitor(ENGINE_FIELD(_dragRotation));
}

}  // namespace game::Cat::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::FreezeRotationObject);
