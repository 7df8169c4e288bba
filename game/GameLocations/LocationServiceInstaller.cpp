/*
 * Supplies the border config as a ready instance and binds the location and fire alarm services as
 * singles. The config is loaded while the bindings are installed, so Assets must already be
 * current at that point for its rows to be used.
 */
#include "game/GameLocations/LocationServiceInstaller.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/GameLocations/FireAlarmStateService.h"
#include "game/GameLocations/LocationBorderConfig.h"
#include "game/GameLocations/LocationService.h"

namespace game::GameLocations {

namespace {

// The border config of the current assets; without one every location has zero borders.
std::shared_ptr<LocationBorderConfig> LoadBorders() {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        return std::make_shared<LocationBorderConfig>();
    }
    try {
        return assets->LoadConfig<LocationBorderConfig>();
    } catch (const std::exception& error) {
        // A failed load is logged and replaced by a default config, so installation goes on and
        // PathService can use its straight path.
        engine::Log::Exception(error, "LocationService: LocationBorderConfig");
        return std::make_shared<LocationBorderConfig>();
    }
}

}  // namespace

void LocationServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(LoadBorders());
    container.BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
    container.BindInterfacesAndSelfTo<FireAlarmStateService, IFireAlarmStateService>().AsSingle();
}

}  // namespace game::GameLocations
