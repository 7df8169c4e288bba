/*
 * Registers a component that binds one controller per installer, with the counter it serves
 * visible only inside the child container, so several counters need not share one binding.
 */
#include "game/Hud/UI/Controllers/CurrencyPanelControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Controllers/CurrencyPanelController.h"

namespace game::UI::Controllers {

void CurrencyPanelControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The callback checks this Ref when it runs, as the installer may have been destroyed by then;
    // in that case the child container stays empty.
    engine::Ref<CurrencyPanelControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<CurrencyPanelController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (CurrencyPanelControllerInstaller* installer = self.Get()) {
                installer->InstallDeps(sub);
            }
        })
        .AsSingle()
        .NonLazy();
}

void CurrencyPanelControllerInstaller::InstallDeps(engine::DiContainer& container) {
    // Must be bound beside the controller, which gets its counter from this container.
    container.BindInstance(_currencyPanel);
    container.BindInterfacesAndSelfTo<CurrencyPanelController>().AsSingle();
}

void CurrencyPanelControllerInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_currencyPanel));
}

}  // namespace game::UI::Controllers

ENGINE_REGISTER_COMPONENT(game::UI::Controllers::CurrencyPanelControllerInstaller);
