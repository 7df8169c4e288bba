/*
 * Passes two rotation settings to the field visitor and registers the component.
 */
#include "game/Cat/PropsInteraction/FreezeRotationObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::Cat::PropsInteraction {

void FreezeRotationObject::Fields(engine::FieldVisitor& visitor) {
    // The strings are the keys, so renaming one cuts off data stored under it.
    visitor("_useCurrentRotation", _useCurrentRotation);
    visitor("_dragRotation", _dragRotation);
}

}  // namespace game::Cat::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::Cat::PropsInteraction::FreezeRotationObject);
