/*
 * Sets the scene's directional light from a table of intensities whenever the current location
 * tells a value.
 */
#include "game/World/GameLocations/DirectionLightService.h"

#include "engine/render/Light.h"

namespace game::GameLocations {

void DirectionLightService::Initialize() {
    _subscription = Get<ILocationService>()->CurrentLocation().Subscribe(
        [this](LocationType location) { OnLocation(location); });
}

void DirectionLightService::LateDispose() {
    if (_subscription) {
        _subscription->Dispose();
        _subscription.reset();
    }
}

// Throws std::out_of_range for a location without an entry in the table.
float DirectionLightService::GetLocationIntensity(LocationType location) const {
    return _intensities.at(location);
}

// Throws in the same way while the current location has no entry, as with NONE.
float DirectionLightService::GetCurrentLocationIntensity() const {
    return GetLocationIntensity(Get<ILocationService>()->CurrentLocation().Value());
}

void DirectionLightService::OnLocation(LocationType location) {
    const auto& environment = Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>();
    engine::Light* light = environment ? environment->GetDirectionalLight() : nullptr;
    // Uses find and not at, so a location without an entry leaves the light's intensity unchanged
    // instead of throwing inside the callback.
    const auto found = _intensities.find(location);
    if (light && found != _intensities.end()) {
        light->SetIntensity(found->second);
    }
}

}  // namespace game::GameLocations
