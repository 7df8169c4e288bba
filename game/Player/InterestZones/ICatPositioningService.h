#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game::InterestZones {

class InterestZone;

// Where the cat should stand for the current camera view.
class ICatPositioningService {
public:
    virtual ~ICatPositioningService() = default;
    // Replaces the registered zone set (the location that started last counts).
    virtual void SetInterestZones(const std::vector<engine::Ref<InterestZone>>& interestZones) = 0;
    // The world target: x from the zones in view, y 0, z of the path at that x.
    virtual engine::Vector3 GetTargetCatPosition() = 0;
};

}  // namespace game::InterestZones
