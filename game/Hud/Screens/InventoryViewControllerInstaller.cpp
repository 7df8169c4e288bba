/*
 * Binds the inventory bar's controller so that it is created without waiting for a request, inside
 * a sub-container where the view is bound beside it; the outer container resolves the controller
 * from there.
 */
#include "game/Hud/Screens/InventoryViewControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/InventoryViewController.h"

namespace game::Screens {

void InventoryViewControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<InventoryViewControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<InventoryViewController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // This function may run after the installer is gone; the Ref then gives null and
            // nothing is bound in the sub-container.
            if (InventoryViewControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void InventoryViewControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_inventoryView);
    container.BindInterfacesAndSelfTo<InventoryViewController>().AsSingle();
}

void InventoryViewControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_inventoryView), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::InventoryViewControllerInstaller);
