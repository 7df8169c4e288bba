/*
 * Registers a single WashingItemsService under its interface and its own type, marked NonLazy so
 * that it doesn't wait for a first request.
 */
#include "game/WashingZone/WashingItemsServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/WashingZone/WashingItemsService.h"

namespace game::WashingZone {

void WashingItemsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<WashingItemsService, IWashingItemsService>().AsSingle().NonLazy();
}

}  // namespace game::WashingZone
