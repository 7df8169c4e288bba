/*
 * Declares a service that keeps a fixed table of light intensities per location and answers
 * queries from it. Container callbacks bracket its life: Initialize and LateDispose, with
 * OnLocation as the handler for a location value and one subscription held in between. The
 * location service is a firm dependency, while the scene environment provider is optional and may
 * be absent.
 */
#pragma once

#include <map>
#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/World/GameLocations/IDirectionLightService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::GameLocations {

// Sets the scene's directional light to the intensity of each location value, before the location's
// objects exist.
class DirectionLightService final
    : public IDirectionLightService,
      public engine::IInitializable,
      public engine::ILateDisposable,
      public engine::Uses<ILocationService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>> {
    ENGINE_TYPE_NAME(DirectionLightService)

public:
    void Initialize() override;
    void LateDispose() override;
    float GetLocationIntensity(LocationType location) const override;
    float GetCurrentLocationIntensity() const override;

private:
    void OnLocation(LocationType location);

    // NONE has no row, so a lookup must cope with a missing key, and a new location needs its own
    // row here. The map is const, so operator[] cannot be used on it.
    const std::map<LocationType, float> _intensities{{LocationType::STREET, 1.79f},
                                                     {LocationType::BATHROOM, 1.2f},
                                                     {LocationType::MALL, 1.2f},
                                                     {LocationType::BASEMENT, 1.79f}};
    // Null until a subscription is assigned.
    std::shared_ptr<engine::IDisposable> _subscription;
};

}  // namespace game::GameLocations
