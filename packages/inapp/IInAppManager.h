#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "packages/inapp/IInAppManagerEventsListener.h"
#include "packages/inapp/PurchaseData.h"
#include "vendors/billing/IExtensionProvider.h"
#include "vendors/billing/Product.h"

namespace game::Quillo::InApp {

// The store as the game sees it.
class IInAppManager {
public:
    virtual ~IInAppManager() = default;

    // Null before the store has started.
    virtual vendors::billing::IExtensionProvider* Extensions() const = 0;
    virtual engine::Task<void> Bootstrap(bool forceInitialization) = 0;
    virtual engine::Task<void> UpgradeSubscription(const std::string& oldProductId,
                                                   const std::string& newProductId) = 0;
    // Fails with PurchaseFailException.
    virtual engine::Task<PurchaseData> PurchaseProduct(const std::string& productId) = 0;
    virtual engine::Task<void> RestorePurchases() = 0;
    virtual vendors::billing::Product* GetProductById(const std::string& productId) const = 0;
    virtual void AddEventsListener(IInAppManagerEventsListener* listener) = 0;
    // Finishes the purchase's transaction with the store once the game has granted and saved it. False
    // when the store has not started or does not know the product (the store then delivers it again).
    virtual bool ConfirmPurchase(const PurchaseData& purchaseData) = 0;
};

}  // namespace game::Quillo::InApp
