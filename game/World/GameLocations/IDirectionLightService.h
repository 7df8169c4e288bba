#pragma once

#include "game/World/GameLocations/LocationType.h"

namespace game::GameLocations {

// The intensity of the scene's directional light per location.
class IDirectionLightService {
public:
    virtual ~IDirectionLightService() = default;
    // Throws std::out_of_range for NONE, which has no entry.
    virtual float GetLocationIntensity(LocationType location) const = 0;
    virtual float GetCurrentLocationIntensity() const = 0;
};

}  // namespace game::GameLocations
