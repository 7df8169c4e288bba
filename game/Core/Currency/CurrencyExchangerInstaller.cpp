/*
 * Adds the exchanger's binding when a container runs the installer, and registers the installer's
 * type at file scope as a component.
 */
#include "game/Core/Currency/CurrencyExchangerInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Currency/CurrencyExchanger.h"

namespace game::Core::Currency {

void CurrencyExchangerInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CurrencyExchanger, ICurrencyExchanger>().AsSingle();
}

}  // namespace game::Core::Currency

ENGINE_REGISTER_COMPONENT(game::Core::Currency::CurrencyExchangerInstaller);
