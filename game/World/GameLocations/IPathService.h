#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class SplineContainer;
}

namespace game::GameLocations {

// The walking path of the current location.
class IPathService {
public:
    virtual ~IPathService() = default;
    // The path point for the x of `position` (only its x matters).
    virtual engine::Vector3 GetPositionOnPath(const engine::Vector3& position) const = 0;
    // Replaces the current path (null: the straight floor line).
    virtual void SetSpline(engine::SplineContainer* spline) = 0;
};

}  // namespace game::GameLocations
