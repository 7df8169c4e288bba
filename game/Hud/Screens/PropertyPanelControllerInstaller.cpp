/*
 * Binds the needs panel's controller as a non-lazy single resolved from a sub-container, which
 * InstallDeps fills with the panel, the list of locations and the controller.
 */
#include "game/Hud/Screens/PropertyPanelControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/Screens/PropertyPanelController.h"

namespace game::Screens {

void PropertyPanelControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<PropertyPanelControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<PropertyPanelController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            // If the installer is gone when the callback runs, the sub-container stays empty.
            if (PropertyPanelControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void PropertyPanelControllerInstaller::InstallDeps(engine::DiContainer& container) {
    container.BindInstance(_propertyPanel);
    // Passes a copy, so this component keeps its own list. The type is the one the controller asks
    // for in its Uses list.
    container.BindInstance(PropertyPanelController::PropertyToLocations(_propertyToLocations));
    container.BindInterfacesAndSelfTo<PropertyPanelController>().AsSingle();
}

void PropertyPanelControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyPanel), engine::Required);
    // Not required: with an empty list a tap asks for NONE.
    v(ENGINE_FIELD(_propertyToLocations));
}

}  // namespace game::Screens

ENGINE_REGISTER_COMPONENT(game::Screens::PropertyPanelControllerInstaller);
