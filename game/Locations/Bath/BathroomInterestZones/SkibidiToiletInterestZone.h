#pragma once

#include "engine/core/Ref.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::SkibidiCabin {
class ToiletHeadCabin;
class ToiletHeadCabinDoors;
}  // namespace game::Locations::Bath::SkibidiCabin

namespace game::Locations::Bath::BathroomInterestZones {

// Over the locked cabin's toilet: the base weight until the cabin's prize is taken; while its objective
// rests, `_closedDoorWeight` with the doors closed and `_openDoorWeight` with them open.
// The weight is read afresh from the watched objects at every read.
class SkibidiToiletInterestZone final : public InterestZones::InterestZone {
    ENGINE_COMPONENT(SkibidiToiletInterestZone)

public:
    float Weight() const override;
    ENGINE_FIELDS(SkibidiToiletInterestZone);

private:
    engine::Ref<SkibidiCabin::ToiletHeadCabin> _toiletHeadCabin;
    engine::Ref<SkibidiCabin::ToiletHeadCabinDoors> _toiletHeadCabinDoors;
    float _openDoorWeight = -10.0f;
    float _closedDoorWeight = -7.0f;
};

}  // namespace game::Locations::Bath::BathroomInterestZones
