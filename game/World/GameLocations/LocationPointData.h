#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "game/World/GameLocations/LocationType.h"

namespace game::GameLocations {

// The door point used when the cat comes from `LocationType`.
struct LocationPointData {
    GameLocations::LocationType LocationType = GameLocations::LocationType::NONE;
    engine::Ref<engine::Transform> Location;

    ENGINE_FIELDS(LocationPointData);
};

}  // namespace game::GameLocations
