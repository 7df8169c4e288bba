/*
 * Binds the icon loader in the given container and the controller in a sub-container of its own,
 * where the serialized screen is bound as an instance for it.
 */
#include "game/Hud/Screens/CustomizationScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/CustomizationScreenController.h"

namespace game::Screens {

void CustomizationScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CustomizationIcons>().AsSingle();
    // The lambda may run after this call returns, so it holds a Ref and checks that the installer
    // still exists.
    engine::Ref<CustomizationScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<CustomizationScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (CustomizationScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_customizationScreen);
            }
            // The outer binding only forwards to this one, which builds the controller.
            sub.BindInterfacesAndSelfTo<CustomizationScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void CustomizationScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_customizationScreen), engine::Required);
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::CustomizationScreenControllerInstaller);
