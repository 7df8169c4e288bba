#pragma once

#include <cstdint>
#include <string>

#include "vendors/billing/ProductType.h"

namespace vendors::billing {

// A transaction the simulated store keeps, as the real one keeps them on its servers.
struct OwnedPurchase {
    std::string ProductId;
    ProductType Type = ProductType::Consumable;
    std::string OrderId;
    std::string PurchaseToken;
    std::int64_t PurchaseTimeMs = 0;
    std::int64_t ExpiryTimeMs = 0;  // subscriptions only; 0: never
    std::string ObfuscatedAccountId;
    std::string ObfuscatedProfileId;
    bool Confirmed = false;  // the game finished processing it
};

}  // namespace vendors::billing
