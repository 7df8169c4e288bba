/*
 * Binds one BreakableObjectsService, reachable by its class and its interface; NonLazy has the
 * container create it without waiting for a first request.
 */
#include "game/BreakableObjectsService/BreakableObjectsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/BreakableObjectsService/BreakableObjectsService.h"

namespace game::BreakableObjectsService {

void BreakableObjectsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<BreakableObjectsService, IBreakableObjectsService>()
        .AsSingle()
        .NonLazy();
}

}  // namespace game::BreakableObjectsService
