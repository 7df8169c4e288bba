/*
 * Binds the rewards screen's controller, made in a sub-container that adds the screen and its
 * picture settings. The currency service, the navigator and the catalogues are not bound here, so
 * they have to come from outside; the controller can do without the catalogues, which it asks for
 * as optional.
 */
#include "game/Hud/Screens/RewardsScreenControllerInstaller.h"

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/RewardsScreenController.h"
#include "game/Hud/Screens/RewardsScreenData.h"

namespace game::Screens {

namespace {

std::shared_ptr<RewardsScreenData> LoadData() {
    return engine::LoadConfigOrDefault<RewardsScreenData>("RewardsScreen: RewardsScreenData");
}

}  // namespace

void RewardsScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<RewardsScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<RewardsScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (RewardsScreenControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void RewardsScreenControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_rewardsScreen);
    // Bound here so that the controller's optional RewardsScreenData is found; without it the
    // controller would use a default-built one.
    container.BindInstance(LoadData());
    container.BindInterfacesAndSelfTo<RewardsScreenController>().AsSingle();
}

void RewardsScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rewardsScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::RewardsScreenControllerInstaller);
