/*
 * Registers a scene-scope installer that binds one GameStateMachine, created without waiting for a
 * first request, so that IStateSwitcher and the concrete class resolve to the same object.
 */
#include "game/Player/GameStateService/GameStateMachineInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Player/GameStateService/GameStateMachine.h"

namespace game::GameStateService {

void GameStateMachineInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<GameStateMachine, IStateSwitcher>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(GameStateMachineInstaller, engine::InstallScope::Scene, 140);

}  // namespace game::GameStateService
