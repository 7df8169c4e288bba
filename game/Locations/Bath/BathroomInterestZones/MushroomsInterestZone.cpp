/*
 * Weighs the zone over the mushrooms by whether they can still be activated, falling back on the
 * base class's weight.
 */
#include "game/Locations/Bath/BathroomInterestZones/MushroomsInterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/Props/Mushrooms.h"

namespace game::Locations::Bath::BathroomInterestZones {

void MushroomsInterestZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mushrooms), engine::Required);
    v(ENGINE_FIELD(_afterInteractWeight));
}

float MushroomsInterestZone::Weight() const {
    const Props::Mushrooms* mushrooms = _mushrooms.Get();
    // A missing reference gives the base weight, not the used-up one. With the tested weights,
    // popping turns 3 into -4.
    return !mushrooms || mushrooms->CanActivate() ? InterestZone::Weight() : _afterInteractWeight;
}

}  // namespace game::Locations::Bath::BathroomInterestZones

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::BathroomInterestZones::MushroomsInterestZone);
