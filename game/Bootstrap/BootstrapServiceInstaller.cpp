/*
 * Puts the start-up chain into the project container: the signals it reports through first, then
 * the service itself. None of them needs a listener, since the first progress goes out while the
 * container is still starting.
 */
#include "game/Bootstrap/BootstrapServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Bootstrap/BootstrapService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppLoadingProgressSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"

namespace game::Bootstrap {

void BootstrapServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.DeclareSignal<Core::Signals::AppBootstrappedSignal>().OptionalSubscriber();
    container.DeclareSignal<Core::Signals::ProductsRestoredSignal>().OptionalSubscriber();
    container.DeclareSignal<Core::Signals::AppLoadingProgressSignal>().OptionalSubscriber();
    container.DeclareSignal<Core::Signals::AppStateChangeSignal>().OptionalSubscriber();
    container.DeclareSignal<Core::Signals::LocationLoadedSignal>().OptionalSubscriber();
    container.DeclareSignal<Core::Signals::CatLoadedSignal>().OptionalSubscriber();
    // NonLazy makes the service at container start without anyone asking for it. AsSingle lets
    // Stop(), called through IBootstrapService, reach the instance whose chain is running.
    container.BindInterfacesAndSelfTo<BootstrapService, IBootstrapService>().AsSingle().NonLazy();
}

// The rank must stay unique among project installers, or GameApplication's CheckUniqueRanks stops
// the start.
ENGINE_REGISTER_INSTALLER(BootstrapServiceInstaller, engine::InstallScope::Project, 20);

}  // namespace game::Bootstrap
