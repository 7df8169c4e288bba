#pragma once

#include <functional>
#include <string>

#include "vendors/billing/Product.h"

namespace vendors::billing {

// The store package's subscription-update routine.
class SubscriptionManager {
public:
    using AndroidHandler =
        std::function<void(const std::string& oldProductId, const std::string& newProductId)>;

    // Checks the two products and calls the handler at once with their ids; the handler is expected to
    // call IAndroidStoreExtensions::UpgradeDowngradeSubscription. Throws std::invalid_argument when a
    // product is missing or is not a subscription, or the old one has no receipt.
    static void UpdateSubscription(const Product* newProduct, const Product* oldProduct,
                                   const AndroidHandler& handler);
};

}  // namespace vendors::billing
