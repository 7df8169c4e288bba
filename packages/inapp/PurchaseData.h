#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonValue.h"
#include "vendors/billing/Product.h"
#include "vendors/billing/ProductType.h"

namespace game::Quillo::InApp {

// One store purchase. `product` is the store's product while the store runs; it is never stored, so a
// record read back from storage has none.
struct PurchaseData {
    ENGINE_TYPE_NAME(PurchaseData)

    std::string originalTransactionId;
    std::string transactionId;
    std::string productId;
    std::string receiptString;
    vendors::billing::ProductType type = vendors::billing::ProductType::Consumable;
    vendors::billing::Product* product = nullptr;

    static PurchaseData FromProduct(vendors::billing::Product& product);
    // The receipt as a JSON object; throws engine::JsonError when it is not JSON.
    engine::JsonValue GetParsedReceipt() const;

    bool IsConsumable() const { return type == vendors::billing::ProductType::Consumable; }

    ENGINE_FIELDS(PurchaseData);
};

}  // namespace game::Quillo::InApp
