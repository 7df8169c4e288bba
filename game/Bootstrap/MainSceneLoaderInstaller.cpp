/*
 * Registers, at Scene scope with the value 40, an installer whose one binding gives the container
 * it is handed a single shared MainScreenLoader.
 */
#include "game/Bootstrap/MainSceneLoaderInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Bootstrap/MainScreenLoader.h"

namespace game::Bootstrap {

void MainSceneLoaderInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<MainScreenLoader>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(MainSceneLoaderInstaller, engine::InstallScope::Scene, 40);

}  // namespace game::Bootstrap
