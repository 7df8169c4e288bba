/*
 * Binds one InteractionZoneCollector for the scene, created without waiting for a first request,
 * since its constructor is what starts it listening to the state switcher's StateExited event.
 */
#include "game/Player/GameStateService/IInteractionZoneCollectorInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Player/GameStateService/InteractionZoneCollector.h"

namespace game::GameStateService {

void IInteractionZoneCollectorInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<InteractionZoneCollector, IInteractionZoneCollector>()
        .AsSingle()
        .NonLazy();
}

ENGINE_REGISTER_INSTALLER(IInteractionZoneCollectorInstaller, engine::InstallScope::Scene, 150);

}  // namespace game::GameStateService
