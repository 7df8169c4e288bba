/*
 * Puts the fire alarm and the window back to CLOSED on every location value they are told,
 * whichever location it is. Both services subscribe in Initialize and let go in LateDispose.
 */
#include "game/World/GameLocations/FireAlarmStateService.h"
#include "game/World/GameLocations/WindowStateService.h"

namespace game::GameLocations {

void FireAlarmStateService::Initialize() {
    // The location service is optional; without it nothing is subscribed and no location change
    // resets the state.
    if (const auto& location = Get<engine::Optional<ILocationService>>()) {
        _locationSubscription = location->CurrentLocation().Subscribe(
            [this](LocationType) { SetFireAlarmState(FireAlarmState::CLOSED); });
    }
}

void FireAlarmStateService::LateDispose() {
    if (_locationSubscription) {
        _locationSubscription->Dispose();
        _locationSubscription.reset();
    }
}

void WindowStateService::Initialize() {
    if (const auto& location = Get<engine::Optional<ILocationService>>()) {
        _locationSubscription = location->CurrentLocation().Subscribe(
            [this](LocationType) { SetWindowState(WindowState::CLOSED); });
    }
}

// The callback holds this, so the subscription must end before the service does. Clearing it makes
// a second call do nothing.
void WindowStateService::LateDispose() {
    if (_locationSubscription) {
        _locationSubscription->Dispose();
        _locationSubscription.reset();
    }
}

}  // namespace game::GameLocations
