/*
 * Binds CatFinderService to itself and to ICatFinderService as one shared instance, which NonLazy
 * creates without waiting for a first request.
 */
#include "game/CatFinderService/CatFinderServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/CatFinderService/ICatFinderService.h"

namespace game::CatFinderService {

void CatFinderServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatFinderService, ICatFinderService>().AsSingle().NonLazy();
}

}  // namespace game::CatFinderService
