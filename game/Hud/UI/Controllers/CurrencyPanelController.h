#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Data/IShopService.h"
#include "game/Hud/UI/CurrencyPanel/CurrencyPanel.h"

namespace game::UI::Controllers {

// While it lives (initialise to late dispose), a click on its counter selects the counter's shop tab.
class CurrencyPanelController final : public engine::Uses<Common::CurrencyPanel, OffersSystem::IShopService>,
                                      public engine::IInitializable,
                                      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CurrencyPanelController)

public:
    void Initialize() override;
    void LateDispose() override;

    void HandleShopTabSelect();

private:
};

}  // namespace game::UI::Controllers
