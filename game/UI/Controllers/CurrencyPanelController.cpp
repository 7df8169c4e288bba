/*
 * Passes the currency panel's shop-tab event on to the shop service.
 */
#include "game/UI/Controllers/CurrencyPanelController.h"

#include <utility>

namespace game::UI::Controllers {

CurrencyPanelController::CurrencyPanelController(std::shared_ptr<Common::CurrencyPanel> currencyPanel,
                                                 std::shared_ptr<OffersSystem::ShopService> shopService)
    : _currencyPanel(std::move(currencyPanel)), _shopService(std::move(shopService)) {}

void CurrencyPanelController::Initialize() {
    _currencyPanel->OnShopTabSelect.Add(this, &CurrencyPanelController::HandleShopTabSelect);
}

void CurrencyPanelController::LateDispose() {
    // Removal names the same object and method as Add, so no handle has to be stored.
    _currencyPanel->OnShopTabSelect.Remove(this, &CurrencyPanelController::HandleShopTabSelect);
}

void CurrencyPanelController::HandleShopTabSelect() {
    // The feature type is read from the panel at each click, not remembered from Initialize.
    _shopService->SelectTab(_currencyPanel->FeatureType());
}

}  // namespace game::UI::Controllers
