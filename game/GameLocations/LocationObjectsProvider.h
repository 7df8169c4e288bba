#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/GameLocations/LocationPointData.h"

namespace game::GameLocations {

// Scene component of a loaded location: the points where the cat is placed.
class LocationObjectsProvider : public engine::Component {
    ENGINE_COMPONENT(LocationObjectsProvider)

public:
    engine::Ref<engine::Transform> CatNeedsPoint;
    engine::Ref<engine::Transform> CatDoorPoint;
    bool IsMultiDoorsLocation = false;
    std::vector<LocationPointData> LocationsToPoints;
};

}  // namespace game::GameLocations
