#pragma once

#include <functional>
#include <string>

#include "vendors/billing/Product.h"

namespace vendors::billing {

// The Android store's part of the configuration.
class AndroidStoreConfiguration {
public:
    using DeferredPurchaseListener = std::function<void(Product*)>;

    void SetObfuscatedAccountId(std::string id) { _accountId = std::move(id); }
    void SetObfuscatedProfileId(std::string id) { _profileId = std::move(id); }
    // Told when a purchase is waiting for its payment; the purchase itself arrives when it completes.
    void SetDeferredPurchaseListener(DeferredPurchaseListener listener) { _deferred = std::move(listener); }

    const std::string& ObfuscatedAccountId() const { return _accountId; }
    const std::string& ObfuscatedProfileId() const { return _profileId; }
    const DeferredPurchaseListener& DeferredListener() const { return _deferred; }

private:
    std::string _accountId;
    std::string _profileId;
    DeferredPurchaseListener _deferred;
};

}  // namespace vendors::billing
