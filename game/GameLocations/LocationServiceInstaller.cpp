#include "game/GameLocations/LocationServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/GameLocations/LocationService.h"

namespace game::GameLocations {

void LocationServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<LocationService, ILocationService>().AsSingle();
}

}  // namespace game::GameLocations
