/*
 * Binds the icon loader as a single instance in the given container, and the controller through a
 * sub-container of its own where the required screen field is bound. The controller is non-lazy,
 * so it is created although nothing else asks for it.
 */
#include "game/Hud/Screens/FoodScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/FoodScreenController.h"

namespace game::Screens {

void FoodScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<FoodIcons>().AsSingle();
    engine::Ref<FoodScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<FoodScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // If the installer is already gone, the screen stays unbound while the controller is
            // still bound.
            if (FoodScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_foodScreen);
            }
            sub.BindInterfacesAndSelfTo<FoodScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void FoodScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_foodScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::FoodScreenControllerInstaller);
