/*
 * Binds one shared state machine and one states provider, each under its interface and its own
 * class, so that states can ask for CatStateMachine itself.
 */
#include "game/Cat/CatStateMachine/CatStateMachineInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Cat/CatStateMachine/StatesProvider.h"

namespace game::Cat {

void CatStateMachineInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CatStateMachine, ICatStateMachine>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<StatesProvider, IStatesProvider>().AsSingle().NonLazy();
}

}  // namespace game::Cat
