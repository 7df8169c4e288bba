/*
 * Sets up the interaction screen's controller in a sub-container of its own and exposes it to the
 * outer container, with a callback that supplies the bindings inside.
 */
#include "game/Player/GameStateService/InteractionScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/GameStateService/InteractionScreenController.h"

namespace game::GameStateService {

void InteractionScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The callback keeps a Ref instead of a plain this and checks it when it runs; if the
    // component is gone by then, nothing is installed.
    engine::Ref<InteractionScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<InteractionScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (InteractionScreenControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void InteractionScreenControllerInstaller::InstallDeps(engine::DiContainer& container) {
    // The controller gets its screen by type, so the template's own screen must be bound beside
    // it.
    container.BindInstance(_interactionScreen);
    container.BindInterfacesAndSelfTo<InteractionScreenController>().AsSingle();
}

void InteractionScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_interactionScreen));
}

}  // namespace game::GameStateService

ENGINE_REGISTER_COMPONENT(game::GameStateService::InteractionScreenControllerInstaller);
