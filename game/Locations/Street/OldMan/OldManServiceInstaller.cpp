/*
 * Registers a scene-scope binding with a single OldManService behind both lookups, so that users
 * of the class and of the interface share the same commands and flag.
 */
#include "game/Locations/Street/OldMan/OldManServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Locations/Street/OldMan/OldManService.h"

namespace game::Locations::Street::OldMan {

void OldManServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<OldManService, IOldManService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(OldManServiceInstaller, engine::InstallScope::Scene, 310);

}  // namespace game::Locations::Street::OldMan
