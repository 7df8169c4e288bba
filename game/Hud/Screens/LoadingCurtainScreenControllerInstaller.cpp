/*
 * Binds the curtain's controller as a non-lazy single that a sub-container resolves. The callback
 * fills that container with the screen, the sprites config and the controller itself, so the
 * controller's dependencies stay out of the outer container.
 */
#include "game/Hud/Screens/LoadingCurtainScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/LoadingCurtainScreenController.h"
#include "game/Hud/Screens/LoadingScreenSpritesConfig.h"

namespace game::Screens {

void LoadingCurtainScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<LoadingCurtainScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<LoadingCurtainScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // The Ref is asked when the callback runs, not when it is made. Null leaves the screen
            // unbound, while the config and the controller are bound all the same.
            if (LoadingCurtainScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_loadingCurtainScreen);
            }
            sub.BindInstance(LoadingScreenSpritesConfig::Load());
            sub.BindInterfacesAndSelfTo<LoadingCurtainScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void LoadingCurtainScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_loadingCurtainScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::LoadingCurtainScreenControllerInstaller);
