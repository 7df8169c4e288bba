#include "game/Bootstrap/MainSceneLoaderInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Bootstrap/MainScreenLoader.h"

namespace game::Bootstrap {

void MainSceneLoaderInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<MainScreenLoader>().AsSingle();
}

}  // namespace game::Bootstrap
