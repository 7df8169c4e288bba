#pragma once

#include <string>

#include "vendors/billing/IExtensionProvider.h"
#include "vendors/billing/IStoreController.h"
#include "vendors/billing/InitializationFailureReason.h"
#include "vendors/billing/ProcessingResult.h"
#include "vendors/billing/PurchaseEventArgs.h"
#include "vendors/billing/PurchaseFailureDescription.h"

namespace vendors::billing {

// The game's side of the store. Every call comes on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(Product* product, const PurchaseFailureDescription& description) = 0;
    // The older form; this store only calls the one with a description.
    virtual void OnPurchaseFailed(Product* product, PurchaseFailureReason reason) = 0;
};

}  // namespace vendors::billing
