#pragma once

#include "engine/di/InstallerComponent.h"

namespace game::Core::Currency {

// Binds the currency service to its interfaces and itself, as one instance.
class CurrencyServiceInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CurrencyServiceInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Currency
