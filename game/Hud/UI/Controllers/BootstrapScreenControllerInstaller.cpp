/*
 * Registers a component that binds the controller in the outer container, while the screen it uses
 * is bound only in the child container that InstallDeps fills.
 */
#include "game/Hud/UI/Controllers/BootstrapScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Controllers/BootstrapScreenController.h"

namespace game::UI::Controllers {

void BootstrapScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The callback holds a Ref rather than this, so if the installer is gone when it runs, it
    // binds nothing instead of using a dead object.
    engine::Ref<BootstrapScreenControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<BootstrapScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (BootstrapScreenControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void BootstrapScreenControllerInstaller::InstallDeps(engine::DiContainer& container) {
    // Binds what the field refers to now, so the fields must be filled before the controller is
    // resolved.
    container.BindInstance(_bootstrapScreen);
    container.BindInterfacesAndSelfTo<BootstrapScreenController>().AsSingle();
}

void BootstrapScreenControllerInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_bootstrapScreen));
}

}  // namespace game::UI::Controllers

ENGINE_REGISTER_COMPONENT(game::UI::Controllers::BootstrapScreenControllerInstaller);
