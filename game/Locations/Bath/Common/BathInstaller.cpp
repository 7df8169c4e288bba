/*
 * Registers a single ToiletService for its interfaces and its own type, created without waiting
 * for the first request, so its draw does not depend on a cabin asking.
 */
#include "game/Locations/Bath/Common/BathInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/Locations/Bath/Common/ToiletService.h"

namespace game::Locations::Bath::Common {

void BathInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<ToiletService, IToiletService>().AsSingle().NonLazy();
}

}  // namespace game::Locations::Bath::Common

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Common::BathInstaller);
