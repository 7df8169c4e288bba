/*
 * Binds the folder settings and the provider whose constructor reads them, and registers the
 * installer for the scene scope.
 */
#include "game/LocalSource/LocalSourceProviderInstaller.h"

#include "engine/assets/ConfigAssets.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/LocalSource/LocalSourcePathConfig.h"
#include "game/LocalSource/SourceProvider.h"

namespace game::LocalSource {

void LocalSourceProviderInstaller::InstallBindings(engine::DiContainer& container) {
    engine::BindConfig<LocalSourcePathConfig>(container).NonLazy();
    // One shared instance answers for both the class and the interface.
    container.BindInterfacesAndSelfTo<SourceProvider, ILocalSourceProvider>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(LocalSourceProviderInstaller, engine::InstallScope::Scene, 30);

}  // namespace game::LocalSource
