/*
 * Binds a single shared RatDetectorService under both its own type and its interface, created
 * eagerly instead of on first request.
 */
#include "game/RatDetectorService/RatDetectorServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/RatDetectorService/RatDetectorService.h"

namespace game::RatDetectorService {

void RatDetectorServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<RatDetectorService, IRatDetectorService>().AsSingle().NonLazy();
}

}  // namespace game::RatDetectorService
