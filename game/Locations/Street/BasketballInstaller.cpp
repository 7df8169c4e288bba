#include "game/Locations/Street/BasketballInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Locations/Street/IBasketballService.h"

namespace game::Locations::Street {

void BasketballInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<BasketballService, IBasketballService>().AsSingle();
}

}  // namespace game::Locations::Street
