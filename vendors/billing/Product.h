#pragma once

#include <string>

#include "vendors/billing/ProductDefinition.h"
#include "vendors/billing/ProductMetadata.h"

namespace vendors::billing {

// A product of the store's catalogue. Owned by the store; pointers stay valid while the store lives.
struct Product {
    ProductDefinition Definition;
    ProductMetadata Metadata;
    bool AvailableToPurchase = false;
    bool HasReceipt = false;
    std::string TransactionId;  // empty without a receipt
    // The store's receipt (JSON text): {"Store", "TransactionID", "Payload"}, where "Payload" is JSON text
    // holding "json" (JSON text with orderId, purchaseToken, ...) and "signature".
    std::string Receipt;
};

}  // namespace vendors::billing
