/*
 * Binds one GameStateMachine to its own type and IStateSwitcher, made at once instead of on first
 * request.
 */
#include "game/GameStateService/GameStateMachineInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/GameStateService/GameStateMachine.h"

namespace game::GameStateService {

void GameStateMachineInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<GameStateMachine, IStateSwitcher>().AsSingle().NonLazy();
}

}  // namespace game::GameStateService
