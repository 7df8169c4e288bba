#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "packages/inapp/PurchaseData.h"
#include "vendors/billing/Product.h"

namespace game::Core::Services::InApp {

// The game's store purchases.
class IInAppService {
public:
    virtual ~IInAppService() = default;

    // Starts the store layer; on AppBootstrappedSignal the purchases held back during start-up are handed
    // out and ProductsRestoredSignal fires.
    virtual engine::Task<void> Bootstrap() = 0;
    virtual engine::Task<void> UpgradeSubscription(const std::string& oldProductId,
                                                   const std::string& newProductId) = 0;
    // Fails with Quillo::InApp::PurchaseFailException.
    virtual engine::Task<Quillo::InApp::PurchaseData> PurchaseProduct(const std::string& productId) = 0;
    virtual engine::Task<bool> RestorePurchases() = 0;
    virtual vendors::billing::Product* GetProductById(const std::string& productId) const = 0;
    virtual std::optional<std::string> GetSafeProductPriceString(const std::string& productId) const = 0;
    virtual std::optional<std::string> GetFakeProductPriceString(const std::string& productId) const = 0;
    virtual bool AnyPurchaseRestored() const = 0;
    // Each restored product once, in arrival order.
    virtual const std::vector<std::string>& RestoredProducts() const = 0;
    virtual const std::vector<Quillo::InApp::PurchaseData>& PurchasedData() const = 0;
    virtual void TrackPurchaseSuccess(const Quillo::InApp::PurchaseData& purchaseData) = 0;
    virtual bool IsProductPurchased(const std::string& productId) const = 0;
    // Called by the granter once the purchase's features are granted: writes every save package with the
    // transaction recorded as granted, flushes the preferences store, then finishes the transaction with
    // the store. Until then the store hands the purchase again at every start. False when the store has
    // not started (the purchase then comes again, and its recorded transaction is finished then). A
    // transaction confirmed before (a restore of it) is left as it is.
    virtual bool ConfirmPurchase(const Quillo::InApp::PurchaseData& purchaseData) = 0;
};

}  // namespace game::Core::Services::InApp
