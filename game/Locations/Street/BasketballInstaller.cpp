/*
 * Registers a single BasketballService at scene scope, so a request for the concrete class and one
 * for IBasketballService reach the same object.
 */
#include "game/Locations/Street/BasketballInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Locations/Street/IBasketballService.h"

namespace game::Locations::Street {

void BasketballInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<BasketballService, IBasketballService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(BasketballInstaller, engine::InstallScope::Scene, 290);

}  // namespace game::Locations::Street
