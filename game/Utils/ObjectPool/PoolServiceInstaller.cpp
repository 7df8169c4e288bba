/*
 * Registers a scene-scope installer that binds PoolsService as a single instance, so its users
 * share one list of pools and meet the same pool per template.
 */
#include "game/Utils/ObjectPool/PoolServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Utils/ObjectPool/PoolsService.h"

namespace game::Utils::ObjectPool {

void PoolServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<PoolsService, IPoolsService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(PoolServiceInstaller, engine::InstallScope::Scene, 20);

}  // namespace game::Utils::ObjectPool
