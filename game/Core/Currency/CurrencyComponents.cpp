/*
 * Registers the currency installers and the listener with the injector registry in one call. The
 * types are listed by hand, so another component joins the group only when a line is added for it.
 */
#include "game/Core/Currency/CurrencyComponents.h"

#include "engine/di/InjectorRegistry.h"
#include "game/Core/Currency/CurrencyExchangerInstaller.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"
#include "game/Core/Currency/CurrencyListener.h"
#include "game/Core/Currency/CurrencyServiceInstaller.h"

namespace game::Core::Currency {

void RegisterCurrencyComponents() {
    engine::InjectorRegistry::RegisterComponent<CurrencyServiceInstaller>();
    engine::InjectorRegistry::RegisterComponent<CurrencyExchangerInstaller>();
    engine::InjectorRegistry::RegisterComponent<CurrencyIconProviderInstaller>();
    engine::InjectorRegistry::RegisterComponent<CurrencyListener>();
}

}  // namespace game::Core::Currency
