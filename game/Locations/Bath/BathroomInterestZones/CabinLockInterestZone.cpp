/*
 * Weighs the zone over a lock by asking the cabin for its lock state, with the base class
 * supplying the weight otherwise.
 */
#include "game/Locations/Bath/BathroomInterestZones/CabinLockInterestZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"

namespace game::Locations::Bath::BathroomInterestZones {

void CabinLockInterestZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_toiletHeadCabin), engine::Required);
    v(ENGINE_FIELD(_unlockWeight));
}

float CabinLockInterestZone::Weight() const {
    const SkibidiCabin::ToiletHeadCabin* cabin = _toiletHeadCabin.Get();
    // A missing cabin counts as still locked. With the tested weights, opening the lock turns 4
    // into -3.
    return cabin && cabin->LockState() ? _unlockWeight : InterestZone::Weight();
}

}  // namespace game::Locations::Bath::BathroomInterestZones

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::BathroomInterestZones::CabinLockInterestZone);
