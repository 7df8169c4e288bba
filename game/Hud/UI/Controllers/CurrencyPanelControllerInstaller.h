#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/CurrencyPanel/CurrencyPanel.h"

namespace game::UI::Controllers {

// Gives its counter a controller of its own, made at once from a child container holding the counter.
class CurrencyPanelControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CurrencyPanelControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(CurrencyPanelControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<Common::CurrencyPanel> _currencyPanel;
};

}  // namespace game::UI::Controllers
