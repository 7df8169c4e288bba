#pragma once

#include "engine/math/Vector3.h"

namespace game::GameLocations {

// The walking path of the current location.
class IPathService {
public:
    virtual ~IPathService() = default;
    // The path point for the x of `position` (only its x matters).
    virtual engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const = 0;
};

}  // namespace game::GameLocations
