/*
 * Makes the app state service available to a container: its quit, network and pause signals are
 * declared as ones that need no subscriber, and one AppStateService instance is shared by its
 * users. AppStateChangeSignal is not declared here; the test fixture declares it itself.
 */
#include "game/Core/Services/AppState/AppStateServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/AppState/AppStateService.h"
#include "game/Core/Signals/AppNetworkStatusChangeSignal.h"
#include "game/Core/Signals/AppPauseSignal.h"
#include "game/Core/Signals/AppQuitSignal.h"

namespace game::Core::Services::AppState {

void AppStateServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.DeclareSignal<Signals::AppQuitSignal>().OptionalSubscriber();
    container.DeclareSignal<Signals::AppNetworkStatusChangeSignal>().OptionalSubscriber();
    container.DeclareSignal<Signals::AppPauseSignal>().OptionalSubscriber();
    container.BindInterfacesAndSelfTo<AppStateService, IAppStateService>().AsSingle();
}

}  // namespace game::Core::Services::AppState
