/*
 * Registers a single CatFinderService for the scene, so that whoever sets the outline flag and
 * whoever reads it meet at the same object.
 */
#include "game/World/CatFinderService/CatFinderServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/CatFinderService/ICatFinderService.h"

namespace game::CatFinderService {

void CatFinderServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatFinderService, ICatFinderService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(CatFinderServiceInstaller, engine::InstallScope::Scene, 100);

}  // namespace game::CatFinderService
