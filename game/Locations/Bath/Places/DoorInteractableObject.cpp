/*
 * Sends the cat through a location door: Interact starts a task that awaits the door's
 * LoadLocation, and the caller does not wait for it. With no door set, the drop does nothing.
 */
#include "game/Locations/Bath/Places/DoorInteractableObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/Door/Door.h"

namespace game::CatInteractableObjectsBase {

void DoorInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_door), engine::Required);
}

void DoorInteractableObject::Interact() {
    InteractAsync().Forget();
}

engine::Task<> DoorInteractableObject::InteractAsync() {
    if (Locations::Bath::Door::Door* door = _door.Get()) {
        co_await door->LoadLocation();
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::DoorInteractableObject);
