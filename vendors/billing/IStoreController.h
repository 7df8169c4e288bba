#pragma once

#include "vendors/billing/ProductCollection.h"

namespace vendors::billing {

class IStoreController {
public:
    virtual ~IStoreController() = default;

    virtual ProductCollection& Products() = 0;
    // Starts buying; the outcome reaches the listener (ProcessPurchase or OnPurchaseFailed).
    virtual void InitiatePurchase(Product* product) = 0;
    // Finishes a purchase the listener answered with ProcessingResult::Pending.
    virtual void ConfirmPendingPurchase(Product* product) = 0;
};

}  // namespace vendors::billing
