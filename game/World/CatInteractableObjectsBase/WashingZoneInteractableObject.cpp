/*
 * Passes an interaction with the place on to the washing zone it references, and does nothing but
 * log when that reference is empty.
 */
#include "game/World/CatInteractableObjectsBase/WashingZoneInteractableObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/WashingZone/WashingZone.h"

namespace game::CatInteractableObjectsBase {

void WashingZoneInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_washingZone), engine::Required);
}

void WashingZoneInteractableObject::Interact() {
    // The reference is looked up on each interaction, since a field marked as required can still
    // be empty by the time it is used.
    if (auto* zone = _washingZone.Get()) {
        zone->Activate();
    } else {
        engine::Log::Warning("WashingZoneInteractableObject: no washing zone to start");
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::WashingZoneInteractableObject);
