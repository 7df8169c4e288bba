/*
 * Carries store start-up, purchases and failures from BaseInAppManager to the listeners added with
 * AddEventsListener.
 */
#pragma once

#include <string>

#include "packages/inapp/PurchaseData.h"
#include "vendors/billing/InitializationFailureReason.h"
#include "vendors/billing/Product.h"
#include "vendors/billing/PurchaseEventArgs.h"
#include "vendors/billing/PurchaseFailureDescription.h"

namespace game::Quillo::InApp {

// Told by the manager of every store outcome. Calls come on the main thread.
class IInAppManagerEventsListener {
public:
    virtual ~IInAppManagerEventsListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(vendors::billing::InitializationFailureReason error,
                                    const std::string& message) = 0;
    // Sent before duplicates are filtered, so nothing should be granted here.
    virtual void OnProcessPurchase(const vendors::billing::PurchaseEventArgs& purchaseEvent) = 0;
    // isRestore is false only when a PurchaseProduct caller was waiting for this delivery.
    virtual void OnPurchaseReceive(const PurchaseData& purchaseData, bool isRestore) = 0;
    // The product may be null; the description's ProductId then tells which one failed.
    virtual void OnPurchaseFailed(vendors::billing::Product* product,
                                  const vendors::billing::PurchaseFailureDescription& failureDescription) = 0;
    virtual void OnDeferredPurchase(vendors::billing::Product* product) = 0;
};

}  // namespace game::Quillo::InApp
