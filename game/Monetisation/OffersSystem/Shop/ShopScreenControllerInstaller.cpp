/*
 * Gives the shop controller a sub-container holding the screen it drives, so its request for a
 * ShopScreen resolves to the one set on this installer.
 */
#include "game/Monetisation/OffersSystem/Shop/ShopScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Monetisation/OffersSystem/Shop/ShopScreenController.h"

namespace game::OffersSystem {

void ShopScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The lambda holds a Ref instead of a bare pointer, so it can tell when the installer is gone
    // and then leaves out the screen binding.
    engine::Ref<ShopScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<ShopScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (ShopScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_shopScreen);
            }
            sub.BindInterfacesAndSelfTo<ShopScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void ShopScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shopScreen), engine::Required);
}

}  // namespace game::OffersSystem

ENGINE_REGISTER_COMPONENT(game::OffersSystem::ShopScreenControllerInstaller);
