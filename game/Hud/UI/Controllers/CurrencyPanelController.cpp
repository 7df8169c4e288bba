/*
 * Links the counter's OnShopTabSelect to the shop service between Initialize and LateDispose,
 * which must remove the same object and method pair that was added.
 */
#include "game/Hud/UI/Controllers/CurrencyPanelController.h"

#include <utility>

namespace game::UI::Controllers {

void CurrencyPanelController::Initialize() {
    Get<Common::CurrencyPanel>()->OnShopTabSelect.Add(this, &CurrencyPanelController::HandleShopTabSelect);
}

void CurrencyPanelController::LateDispose() {
    Get<Common::CurrencyPanel>()->OnShopTabSelect.Remove(this, &CurrencyPanelController::HandleShopTabSelect);
}

void CurrencyPanelController::HandleShopTabSelect() {
    // The tab is read from the counter at each raise, not stored.
    Get<OffersSystem::IShopService>()->SelectTab(Get<Common::CurrencyPanel>()->FeatureType());
}

}  // namespace game::UI::Controllers
