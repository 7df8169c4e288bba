/*
 * Binds one stack navigator and one instances manager per container, gives the manager the
 * configured templates, and registers the installer as a component.
 */
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/BindingBuilder.h"
#include "packages/navigation/Stack/StackScreensInstancesManager.h"

namespace game::Navigation::Stack {

void StackNavigatorInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_settings));
}

void StackNavigatorInstaller::InstallDeps(engine::DiContainer& container) {
    container.Bind<StackNavigator>().AsSingle();
    // The condition keeps this list from being injected into other classes that also ask for
    // ScreenTemplates.
    container.BindInstance(_settings.ScreensTemplates).WhenInjectedInto<StackScreensInstancesManager>();
    container.Bind<StackScreensInstancesManager>().AsSingle();
}

}  // namespace game::Navigation::Stack

ENGINE_REGISTER_COMPONENT(game::Navigation::Stack::StackNavigatorInstaller);
