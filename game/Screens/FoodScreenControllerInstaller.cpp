/*
 * Registers the installer component, which binds one FoodScreenController eagerly, so that its
 * Initialize can report the opening without anyone requesting it.
 */
#include "game/Screens/FoodScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/Screens/FoodScreenController.h"

namespace game::Screens {

void FoodScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<FoodScreenController>().AsSingle().NonLazy();
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::FoodScreenControllerInstaller);
