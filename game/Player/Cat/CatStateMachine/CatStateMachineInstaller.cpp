#include "game/Player/Cat/CatStateMachine/CatStateMachineInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StatesProvider.h"

namespace game::Cat {

void CatStateMachineInstaller::InstallBindings(engine::DiContainer& container) {
    // The provider first: disposed in reverse order, the machine lets go of its state before the states go.
    container.BindInterfacesAndSelfTo<StatesProvider, IStatesProvider>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<CatStateMachine, ICatStateMachine>().AsSingle().NonLazy();
}

}  // namespace game::Cat
