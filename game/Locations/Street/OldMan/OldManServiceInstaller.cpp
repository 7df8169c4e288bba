#include "game/Locations/Street/OldMan/OldManServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Locations/Street/OldMan/OldManService.h"

namespace game::Locations::Street::OldMan {

void OldManServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<OldManService, IOldManService>().AsSingle();
}

}  // namespace game::Locations::Street::OldMan
