#pragma once

#include "engine/core/Ref.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::SkibidiCabin {
class ToiletHeadCabin;
}

namespace game::Locations::Bath::BathroomInterestZones {

// Over the locked cabin's lock: the base weight until the lock has been opened (saved), then `_unlockWeight`.
// The weight is read afresh from the watched objects at every read.
class CabinLockInterestZone final : public InterestZones::InterestZone {
    ENGINE_COMPONENT(CabinLockInterestZone)

public:
    float Weight() const override;
    ENGINE_FIELDS(CabinLockInterestZone);

private:
    engine::Ref<SkibidiCabin::ToiletHeadCabin> _toiletHeadCabin;
    float _unlockWeight = 0.0f;
};

}  // namespace game::Locations::Bath::BathroomInterestZones
