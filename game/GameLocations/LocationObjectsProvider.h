#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/GameLocations/LocationPointData.h"

namespace engine {
class SplineContainer;
}

namespace game::GameLocations {

// Scene component of a loaded location: the points where the cat is placed and the walking path.
class LocationObjectsProvider : public engine::Component {
    ENGINE_COMPONENT(LocationObjectsProvider)

public:
    engine::Ref<engine::Transform> CatNeedsPoint;
    engine::Ref<engine::Transform> CatDoorPoint;
    bool IsMultiDoorsLocation = false;
    std::vector<LocationPointData> LocationsToPoints;
    // The location's path; its parameter runs over the location's border width.
    engine::Ref<engine::SplineContainer> PathSpline;

    ENGINE_FIELDS(LocationObjectsProvider);
};

}  // namespace game::GameLocations
