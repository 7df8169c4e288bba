/*
 * Weighs the zone over the special toilet from two objects: the cabin tells whether the prize is
 * gone, and only then do the doors matter.
 */
#include "game/Locations/Bath/BathroomInterestZones/SkibidiToiletInterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"

namespace game::Locations::Bath::BathroomInterestZones {

void SkibidiToiletInterestZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_toiletHeadCabin), engine::Required);
    v(ENGINE_FIELD(_toiletHeadCabinDoors), engine::Required);
    v(ENGINE_FIELD(_openDoorWeight));
    v(ENGINE_FIELD(_closedDoorWeight));
}

float SkibidiToiletInterestZone::Weight() const {
    const SkibidiCabin::ToiletHeadCabin* cabin = _toiletHeadCabin.Get();
    // Before the prize is taken the doors are not consulted, so the weight is the same open or
    // closed.
    if (!cabin || !cabin->PrizeState()) {
        return InterestZone::Weight();
    }
    const SkibidiCabin::ToiletHeadCabinDoors* doors = _toiletHeadCabinDoors.Get();
    // Missing doors count as open and give _openDoorWeight.
    return doors && doors->IsClosed().Value() ? _closedDoorWeight : _openDoorWeight;
}

}  // namespace game::Locations::Bath::BathroomInterestZones

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::BathroomInterestZones::SkibidiToiletInterestZone);
