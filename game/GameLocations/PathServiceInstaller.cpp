/*
 * Binds one shared path service; it follows splines only where an ILocationService can be resolved
 * as well.
 */
#include "game/GameLocations/PathServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/GameLocations/PathService.h"

namespace game::GameLocations {

void PathServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<PathService, IPathService>().AsSingle();
}

}  // namespace game::GameLocations
