/*
 * Binds the inventory controller through a sub-container that also holds the screen instance, so
 * the controller finds its screen there while the outer container exposes it as a single object
 * created without waiting for a request.
 */
#include "game/Hud/Screens/InventoryScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/InventoryScreenController.h"

namespace game::Screens {

void InventoryScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The callback can run after this method returns, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<InventoryScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<InventoryScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (InventoryScreenControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void InventoryScreenControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_inventoryScreen);
    container.BindInterfacesAndSelfTo<InventoryScreenController>().AsSingle();
}

void InventoryScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_inventoryScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::InventoryScreenControllerInstaller);
