/*
 * Binds the currency service as a single instance, so whoever has it injected shares the same
 * balances and the same change event.
 */
#include "game/Core/Currency/CurrencyServiceInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Currency/CurrencyService.h"

namespace game::Core::Currency {

void CurrencyServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CurrencyService, ICurrencyService>().AsSingle();
}

}  // namespace game::Core::Currency

ENGINE_REGISTER_COMPONENT(game::Core::Currency::CurrencyServiceInstaller);
