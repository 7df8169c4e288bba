/*
 * Makes both navigator installers known to the injector registry; a further component that
 * templates must create by name needs its own line here.
 */
#include "packages/navigation/NavigationComponents.h"

#include "engine/di/InjectorRegistry.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Navigation {

void RegisterNavigationComponents() {
    engine::InjectorRegistry::RegisterComponent<Stack::StackNavigatorInstaller>();
    engine::InjectorRegistry::RegisterComponent<Queue::QueueNavigatorInstaller>();
}

}  // namespace game::Navigation
