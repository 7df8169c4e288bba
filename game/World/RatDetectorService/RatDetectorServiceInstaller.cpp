/*
 * Binds one RatDetectorService for the scene's container under its own type and its interface, so
 * whoever sets the flag and whoever reads it share the same instance.
 */
#include "game/World/RatDetectorService/RatDetectorServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/RatDetectorService/RatDetectorService.h"

namespace game::RatDetectorService {

void RatDetectorServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<RatDetectorService, IRatDetectorService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(RatDetectorServiceInstaller, engine::InstallScope::Scene, 330);

}  // namespace game::RatDetectorService
