/*
 * Joins a kind's picture from the catalogue with its price from the items service. The two lookups
 * are independent, so if one source is absent its fields keep their defaults and the other half is
 * still filled.
 */
#include "game/Care/WashingZone/SoapPurchaseDataProvider.h"

#include "game/Care/WashingZone/WashingItemsService.h"

namespace game::WashingZone {

SoapPurchasingData SoapPurchaseDataProvider::GetSoapData(SoapType type) {
    SoapPurchasingData data;
    if (auto config = Get<SoapConfig>()) {
        if (const SoapConfigData* entry = config->GetSoapData(type)) {
            data.Icon = entry->IconSprite();
        }
    }
    if (auto service = Get<IWashingItemsService>()) {
        const SoapPurchaseData price = WashingItemsService::PriceOf(service->GetSoapPurchaseDataSet(), type);
        data.Price = price.Amount;
        data.CurrencyType =
            price.Soft ? Core::Currency::CurrencyType::SOFT : Core::Currency::CurrencyType::HARD;
    }
    return data;
}

}  // namespace game::WashingZone
