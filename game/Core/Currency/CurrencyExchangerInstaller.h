#pragma once

#include "engine/di/InstallerComponent.h"

namespace game::Core::Currency {

// Binds the currency exchanger to its interface and itself, as one instance made when first needed.
class CurrencyExchangerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CurrencyExchangerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Currency
