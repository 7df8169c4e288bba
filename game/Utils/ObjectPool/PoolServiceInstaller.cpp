#include "game/Utils/ObjectPool/PoolServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Utils/ObjectPool/PoolsService.h"

namespace game::Utils::ObjectPool {

void PoolServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<PoolsService, IPoolsService>().AsSingle();
}

}  // namespace game::Utils::ObjectPool
