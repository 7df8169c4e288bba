/*
 * Passes a location's serialized zone list to the positioning service on start, where it replaces
 * the earlier set, and toggles the zones' drawing flag.
 */
#include "game/Player/InterestZones/InterestZones.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/InterestZones/ICatPositioningService.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::InterestZones {

// Without a positioning service the zones are simply not registered.
void InterestZones::Start() {
    if (Get<ICatPositioningService>()) {
        Get<ICatPositioningService>()->SetInterestZones(_interestZones);
    }
}

void InterestZones::ChangeGizmosVisibility() {
    for (const engine::Ref<InterestZone>& zone : _interestZones) {
        if (InterestZone* z = zone.Get()) {
            // Each zone flips its own flag, so mixed states stay mixed.
            z->SetGizmosDisabled(!z->IsGizmosDisabled());
        }
    }
}

void InterestZones::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_interestZones));
}

}  // namespace game::InterestZones

ENGINE_REGISTER_COMPONENT(game::InterestZones::InterestZones);
