/*
 * Registers a single BreakableObjectsService for the scene under its interface and its own type.
 * Everyone who asks the container shares the same counts; a second instance would split them and
 * delay a break.
 */
#include "game/World/BreakableObjectsService/BreakableObjectsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/BreakableObjectsService/BreakableObjectsService.h"

namespace game::BreakableObjectsService {

void BreakableObjectsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<BreakableObjectsService, IBreakableObjectsService>()
        .AsSingle()
        .NonLazy();
}

ENGINE_REGISTER_INSTALLER(BreakableObjectsServiceInstaller, engine::InstallScope::Scene, 180);

}  // namespace game::BreakableObjectsService
