/*
 * Binds one queue navigator and one instances manager per container, gives the manager the
 * configured templates, and registers the installer as a component.
 */
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/BindingBuilder.h"
#include "packages/navigation/Queue/QueueScreensInstancesManager.h"

namespace game::Navigation::Queue {

void QueueNavigatorInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_settings));
}

void QueueNavigatorInstaller::InstallDeps(engine::DiContainer& container) {
    container.Bind<QueueNavigator>().AsSingle();
    // The condition keeps this list from being injected into other classes that also ask for
    // ScreenTemplates.
    container.BindInstance(_settings.ScreensTemplates).WhenInjectedInto<QueueScreensInstancesManager>();
    container.Bind<QueueScreensInstancesManager>().AsSingle();
}

}  // namespace game::Navigation::Queue

ENGINE_REGISTER_COMPONENT(game::Navigation::Queue::QueueNavigatorInstaller);
