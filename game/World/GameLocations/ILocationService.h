#pragma once

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "game/World/GameLocations/ConnectorBorderData.h"
#include "game/World/GameLocations/LocationLoadingPlace.h"
#include "game/World/GameLocations/LocationSwitchData.h"
#include "game/World/GameLocations/LocationType.h"

namespace engine {
class Transform;
}

namespace game::GameLocations {

class LocationObjectsProvider;

// The location the game shows: which one is current, the switch between them behind the loading curtain,
// and the current location's anchor points and borders.
class ILocationService {
public:
    virtual ~ILocationService() = default;
    // Raised once the new location instance and its objects provider are in place.
    virtual engine::Event<LocationLoadingPlace>& LocationLoaded() = 0;
    // Raised when a switch starts, before the old location is unloaded (also for the first load, from
    // NONE).
    virtual engine::Event<LocationSwitchData>& LocationLoadingStarted() = 0;
    // Silent (reading NONE) until the first load sets it; then a subscriber gets the current location at
    // once and every change. During a switch it changes after BorderData holds the new location's row and
    // before the new location's objects exist.
    virtual const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const = 0;
    // While false, doors and the property panel do not change the location. True when made; the service
    // itself never reads it.
    virtual bool CanBeChanged() const = 0;
    virtual void SetCanBeChanged(bool value) = 0;
    // Moves the game to `location`, the cat placed at `place`, behind the loading curtain when asked.
    // Completes at once for NONE, for the current location, and (with a warning) while another switch
    // runs; otherwise once the new location stands and its offer step has run.
    virtual engine::Task<void> LoadLocation(LocationType location, LocationLoadingPlace place,
                                            bool showLoadingCurtain) = 0;
    // The root transform of the current location instance; null while there is none.
    virtual engine::Transform* GetLocationTransform() const = 0;
    // The loaded location's provider; null before a location has loaded.
    virtual LocationObjectsProvider* CurrentObjectsProvider() const = 0;
    // The current location's border row (all zeros when the border config has none).
    virtual const ConnectorBorderData& BorderData() const = 0;
    // The location the game left at the last switch.
    virtual LocationType PreviousLocation() const = 0;
};

}  // namespace game::GameLocations
