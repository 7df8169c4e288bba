/*
 * Binds the main screen's controller as a non-lazy single resolved from a sub-container, which
 * InstallDeps fills with the screen from the template's field and with the controller itself.
 */
#include "game/Hud/Screens/MainScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/MainScreenController.h"

namespace game::Screens {

void MainScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<MainScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<MainScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // Asked when the callback runs: if the installer is gone by then, neither the screen
            // nor the controller is bound in the sub-container.
            if (MainScreenControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void MainScreenControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_mainScreen);
    container.BindInterfacesAndSelfTo<MainScreenController>().AsSingle();
}

void MainScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mainScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::MainScreenControllerInstaller);
