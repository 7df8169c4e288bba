#pragma once

#include <cstdint>

#include "game/Care/WashingZone/SoapPurchaseData.h"

namespace game::WashingZone {

// Soap prices and purchases.
class IWashingItemsService {
public:
    virtual ~IWashingItemsService() = default;
    virtual const SoapPurchaseDataSet& GetSoapPurchaseDataSet() const = 0;
    // Pays the kind's price and adds one soap; on a shortfall opens the exchanger and answers false.
    virtual bool TryPurchaseSoap(SoapType soapType) = 0;
    virtual std::int32_t GetSoapAmount(SoapType soapType) = 0;
};

}  // namespace game::WashingZone
