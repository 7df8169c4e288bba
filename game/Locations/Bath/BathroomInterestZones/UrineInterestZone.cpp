/*
 * Weighs the zone over a puddle by whether it can still be activated, falling back on the base
 * class's weight.
 */
#include "game/Locations/Bath/BathroomInterestZones/UrineInterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/Props/UrineProps.h"

namespace game::Locations::Bath::BathroomInterestZones {

void UrineInterestZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_urineProps), engine::Required);
    v(ENGINE_FIELD(_afterInteractWeight));
}

float UrineInterestZone::Weight() const {
    const Props::UrineProps* puddle = _urineProps.Get();
    // A missing puddle is treated like an unswept one. With the tested weights, sweeping turns 2
    // into -2.
    return !puddle || puddle->CanActivate() ? InterestZone::Weight() : _afterInteractWeight;
}

}  // namespace game::Locations::Bath::BathroomInterestZones

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::BathroomInterestZones::UrineInterestZone);
