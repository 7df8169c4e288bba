#pragma once

#include <string>
#include <vector>

#include "packages/inapp/PurchaseData.h"

namespace game::Quillo::InApp {

// Where the store layer keeps non-consumable and subscription purchases, and the transactions whose
// grant the game has confirmed.
class IPurchasesStorage {
public:
    virtual ~IPurchasesStorage() = default;

    virtual void Save(const PurchaseData& purchaseData) = 0;
    virtual bool Has(const std::string& productId) const = 0;
    virtual std::vector<PurchaseData> ToArray() const = 0;
    // Forgets the record of a product the store no longer shows as owned.
    virtual void Delete(const std::string& productId) = 0;
    // Whether the game confirmed this transaction's grant (its saves hold the grant).
    virtual bool IsConfirmed(const std::string& transactionId) const = 0;
};

}  // namespace game::Quillo::InApp
