#pragma once

#include <functional>
#include <string>

#include "vendors/billing/ProrationMode.h"

namespace vendors::billing {

class IAndroidStoreExtensions {
public:
    virtual ~IAndroidStoreExtensions() = default;

    // Delivers the owned purchases again through ProcessPurchase, then answers (success, error message).
    virtual void RestoreTransactions(std::function<void(bool, std::string)> onRestored) = 0;
    // Replaces the owned subscription oldProductId by newProductId; the new purchase reaches the listener.
    virtual void UpgradeDowngradeSubscription(const std::string& oldProductId,
                                              const std::string& newProductId, ProrationMode mode) = 0;
};

}  // namespace vendors::billing
