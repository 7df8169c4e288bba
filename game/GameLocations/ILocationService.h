#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/GameLocations/LocationType.h"

namespace game::GameLocations {

// The location the game shows.
class ILocationService {
public:
    virtual ~ILocationService() = default;
    // A subscriber gets the current location at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const = 0;
};

}  // namespace game::GameLocations
