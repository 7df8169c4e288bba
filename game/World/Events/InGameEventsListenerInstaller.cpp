/*
 * Binds the scene's event listeners so that they exist from the start of the container.
 */
#include "game/World/Events/InGameEventsListenerInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/Events/FireAlarmEventsListener.h"
#include "game/World/Events/LocationChangeListener.h"

namespace game::Events::Listeners {

void InGameEventsListenerInstaller::InstallBindings(engine::DiContainer& container) {
    // NonLazy matters because nothing else asks for a listener: left lazy, it would not be built
    // and would hear no events.
    container.BindInterfacesAndSelfTo<Game::LocationChangeListener>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<Game::FireAlarmEventsListener>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(InGameEventsListenerInstaller, engine::InstallScope::Scene, 170);

}  // namespace game::Events::Listeners
