#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"

namespace game::UI::Root::PopUps {

// On the exchange pop-up's template: binds its controller, made at once with the pop-up's container.
class CurrencyExchangeScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CurrencyExchangeScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(CurrencyExchangeScreenControllerInstaller);

private:
    engine::Ref<CurrencyExchangeScreen> _screen;
};

}  // namespace game::UI::Root::PopUps
