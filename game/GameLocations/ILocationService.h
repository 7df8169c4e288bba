#pragma once

#include "engine/core/Event.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/GameLocations/ConnectorBorderData.h"
#include "game/GameLocations/LocationLoadingPlace.h"
#include "game/GameLocations/LocationType.h"

namespace game::GameLocations {

class LocationObjectsProvider;

// The location the game shows.
class ILocationService {
public:
    virtual ~ILocationService() = default;
    // A subscriber gets the current location at once, then every change. During a load it changes after
    // BorderData already holds the new location's row.
    virtual const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const = 0;
    // Raised once the new location instance and its objects provider are in place.
    virtual engine::Event<LocationLoadingPlace>& LocationLoaded() = 0;
    // The loaded location's provider; null before a location has loaded.
    virtual LocationObjectsProvider* CurrentObjectsProvider() const = 0;
    // The location the game left at the last change.
    virtual LocationType PreviousLocation() const = 0;
    // While false, doors and the property panel do not change the location. True when made.
    virtual bool CanBeChanged() const = 0;
    virtual void SetCanBeChanged(bool value) = 0;
    // The current location's border row (all zeros when the border config has none).
    virtual const ConnectorBorderData& BorderData() const = 0;
    // Moves the game to `location`, the cat placed at `place`; nothing for NONE or the current location.
    // `showCurtain` asks for the loading curtain over the change.
    virtual void LoadLocation(LocationType location, LocationLoadingPlace place, bool showCurtain) = 0;
};

}  // namespace game::GameLocations
