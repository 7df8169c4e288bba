/*
 * Weighs the zone over a cabin from its occupant first and its doors second, using the base
 * class's weight for the states worth visiting.
 */
#include "game/Locations/Bath/BathroomInterestZones/ToiletCabinInterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/Props/Cabin.h"

namespace game::Locations::Bath::BathroomInterestZones {

void ToiletCabinInterestZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_cabin), engine::Required);
    v(ENGINE_FIELD(_closedDoorWeight));
    v(ENGINE_FIELD(_activatedManCabinWeight));
}

float ToiletCabinInterestZone::Weight() const {
    const Props::Cabin* cabin = _cabin.Get();
    if (!cabin) {
        return InterestZone::Weight();
    }
    // With the man inside the doors play no part: the tested weights are 3 before his prize and -5
    // after, even behind closed doors.
    if (cabin->ManInCabin()) {
        return cabin->PlayerGotPrize() ? _activatedManCabinWeight : InterestZone::Weight();
    }
    return cabin->IsClosed().Value() ? _closedDoorWeight : InterestZone::Weight();
}

}  // namespace game::Locations::Bath::BathroomInterestZones

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::BathroomInterestZones::ToiletCabinInterestZone);
