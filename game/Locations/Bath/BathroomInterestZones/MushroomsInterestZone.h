#pragma once

#include "engine/core/Ref.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::Props {
class Mushrooms;
}

namespace game::Locations::Bath::BathroomInterestZones {

// Over the mushrooms: the base weight while they can still be popped, `_afterInteractWeight` once used up.
// The weight is read afresh from the watched objects at every read.
class MushroomsInterestZone final : public InterestZones::InterestZone {
    ENGINE_COMPONENT(MushroomsInterestZone)

public:
    float Weight() const override;
    ENGINE_FIELDS(MushroomsInterestZone);

private:
    engine::Ref<Props::Mushrooms> _mushrooms;
    float _afterInteractWeight = 0.0f;
};

}  // namespace game::Locations::Bath::BathroomInterestZones
