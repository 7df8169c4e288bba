#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/World/GameLocations/LocationPointData.h"

namespace engine {
class SplineContainer;
}

namespace game::GameLocations {

// Scene component on a location template's root: the location's anchor points and its walking path.
class LocationObjectsProvider : public engine::Component {
    ENGINE_COMPONENT(LocationObjectsProvider)

public:
    // Where the street's rats run to.
    engine::Ref<engine::Transform> RatTargetPoint;
    // The x range of the street's shopping cart.
    engine::Ref<engine::Transform> CartLeftLimitPoint;
    engine::Ref<engine::Transform> CartRightLimitPoint;
    // Where the street's nest falls.
    engine::Ref<engine::Transform> NestDropPoint;
    // Where the cat is placed when the location is loaded for a need.
    engine::Ref<engine::Transform> CatNeedsPoint;
    // Where the cat is placed when it comes through the door; a location with several doors uses
    // LocationsToPoints instead.
    bool IsMultiDoorsLocation = false;
    engine::Ref<engine::Transform> CatDoorPoint;
    // Per location the cat came from, the door point to place it at.
    std::vector<LocationPointData> LocationsToPoints;
    // The front wall, which weapon mode hides and shows.
    engine::Ref<engine::GameObject> FrontWall;
    // The location's path; its parameter runs over the location's border width.
    engine::Ref<engine::SplineContainer> Spline;

    ENGINE_FIELDS(LocationObjectsProvider);
};

}  // namespace game::GameLocations
