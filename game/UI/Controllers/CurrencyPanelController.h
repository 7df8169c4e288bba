#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "game/OffersSystem/ShopService.h"
#include "game/UI/CurrencyPanel/CurrencyPanel.h"

namespace game::UI::Controllers {

// While it lives (initialise to late dispose), a click on its counter selects the counter's shop tab.
class CurrencyPanelController final : public engine::IInitializable, public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CurrencyPanelController)

public:
    using Inject = engine::Deps<Common::CurrencyPanel, OffersSystem::ShopService>;
    CurrencyPanelController(std::shared_ptr<Common::CurrencyPanel> currencyPanel,
                            std::shared_ptr<OffersSystem::ShopService> shopService);

    void Initialize() override;
    void LateDispose() override;

    void HandleShopTabSelect();

private:
    std::shared_ptr<Common::CurrencyPanel> _currencyPanel;
    std::shared_ptr<OffersSystem::ShopService> _shopService;
};

}  // namespace game::UI::Controllers
