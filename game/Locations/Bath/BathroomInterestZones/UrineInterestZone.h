#pragma once

#include "engine/core/Ref.h"
#include "game/Player/InterestZones/InterestZone.h"

namespace game::Locations::Bath::Props {
class UrineProps;
}

namespace game::Locations::Bath::BathroomInterestZones {

// Over the urine puddle: the base weight until it is swept away, then `_afterInteractWeight`.
// The weight is read afresh from the watched objects at every read.
class UrineInterestZone final : public InterestZones::InterestZone {
    ENGINE_COMPONENT(UrineInterestZone)

public:
    float Weight() const override;
    ENGINE_FIELDS(UrineInterestZone);

private:
    engine::Ref<Props::UrineProps> _urineProps;
    float _afterInteractWeight = 0.0f;
};

}  // namespace game::Locations::Bath::BathroomInterestZones
