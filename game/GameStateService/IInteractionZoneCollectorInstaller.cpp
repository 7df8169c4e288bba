/*
 * Binds one InteractionZoneCollector to its own type and IInteractionZoneCollector, so both
 * requests share its zones, and makes it at once.
 */
#include "game/GameStateService/IInteractionZoneCollectorInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/GameStateService/InteractionZoneCollector.h"

namespace game::GameStateService {

void IInteractionZoneCollectorInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<InteractionZoneCollector, IInteractionZoneCollector>()
        .AsSingle()
        .NonLazy();
}

}  // namespace game::GameStateService
