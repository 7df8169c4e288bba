#include "game/GameStateService/GameStateMachineInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/GameStateService/GameStateMachine.h"
#include "game/GameStateService/InteractionScreenControllerInstaller.h"

namespace game::GameStateService {

void GameStateMachineInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<GameStateMachine, IStateSwitcher>().AsSingle().NonLazy();
}

// The interaction screen's template names its controller's installer, which nothing else references:
// registered in this object, which every user of the module links, so that the linker keeps it.
ENGINE_REGISTER_COMPONENT(InteractionScreenControllerInstaller);

}  // namespace game::GameStateService
