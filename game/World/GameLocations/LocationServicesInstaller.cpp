/*
 * Binds the services of a game scene's locations into the dependency container. Running the main
 * installer binds the border config first, then the location, path, save position and light
 * services, and finally runs the bathroom installer on the same container. Each service is
 * reachable through its interface and its own class, and both lead to one shared instance.
 */
#include "game/World/GameLocations/LocationServicesInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/GameLocations/DirectionLightService.h"
#include "game/World/GameLocations/FireAlarmStateService.h"
#include "game/World/GameLocations/LightSwitcherService.h"
#include "game/World/GameLocations/LocationBorderConfig.h"
#include "game/World/GameLocations/LocationService.h"
#include "game/World/GameLocations/PathService.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/GameLocations/WindowStateService.h"

namespace game::GameLocations {

namespace {

// The border config of the current assets; without one every location has zero borders.
std::shared_ptr<LocationBorderConfig> LoadBorders() {
    return engine::LoadConfigOrDefault<LocationBorderConfig>("LocationService: LocationBorderConfig");
}

}  // namespace

void LocationServicesInstaller::InstallBindings(engine::DiContainer& container) {
    // Bound as a ready instance, so the config is loaded while the bindings are being installed.
    container.BindInstance(LoadBorders());
    container.BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
    container.BindInterfacesAndSelfTo<PathService, IPathService>().AsSingle();
    container.BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
    container.BindInterfacesAndSelfTo<DirectionLightService, IDirectionLightService>().AsSingle();
    container.BindInterfacesAndSelfTo<LightSwitcherService, ILightSwitcherService>().AsSingle();
    // Runs the nested installer here, so its bindings land in the same container as those above.
    container.Install<BathroomLocationServicesInstaller>();
}

void BathroomLocationServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<FireAlarmStateService, IFireAlarmStateService>().AsSingle();
    container.BindInterfacesAndSelfTo<WindowStateService, IWindowStateService>().AsSingle();
}

// Registers the outer installer alone; the bathroom one runs through it.
ENGINE_REGISTER_INSTALLER(LocationServicesInstaller, engine::InstallScope::Scene, 50);

}  // namespace game::GameLocations
