/*
 * Creates the pop-up's controller in a sub-container of its own, where the screen set on this
 * component is bound for it to use.
 */
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenControllerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenController.h"

namespace game::UI::Root::PopUps {

void CurrencyExchangeScreenControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The lambda runs later, when the controller is resolved, so it holds a Ref and binds the
    // screen only if this component still exists.
    engine::Ref<CurrencyExchangeScreenControllerInstaller> self(this);
    // NonLazy builds the controller even though nothing asks for it; otherwise its event
    // subscriptions might never be made.
    container.BindInterfacesAndSelfTo<CurrencyExchangeScreenController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (CurrencyExchangeScreenControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_screen);
            }
            sub.BindInterfacesAndSelfTo<CurrencyExchangeScreenController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void CurrencyExchangeScreenControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_screen), engine::Required);
}

}  // namespace game::UI::Root::PopUps

ENGINE_REGISTER_COMPONENT(game::UI::Root::PopUps::CurrencyExchangeScreenControllerInstaller);
