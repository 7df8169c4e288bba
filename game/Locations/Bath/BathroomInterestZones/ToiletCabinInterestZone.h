#pragma once

#include "engine/core/Ref.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::Props {
class Cabin;
}

namespace game::Locations::Bath::BathroomInterestZones {

// Over a toilet cabin. With the man inside: the base weight until he has given his prize, then
// `_activatedManCabinWeight` while the objective rests. Without him: `_closedDoorWeight` while the doors
// are closed, the base weight while they are open.
// The weight is read afresh from the watched objects at every read.
class ToiletCabinInterestZone final : public InterestZones::InterestZone {
    ENGINE_COMPONENT(ToiletCabinInterestZone)

public:
    float Weight() const override;
    ENGINE_FIELDS(ToiletCabinInterestZone);

private:
    engine::Ref<Props::Cabin> _cabin;
    float _closedDoorWeight = -7.0f;
    float _activatedManCabinWeight = -5.0f;
};

}  // namespace game::Locations::Bath::BathroomInterestZones
