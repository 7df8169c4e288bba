#include "packages/inapp/AndroidInAppManager.h"

#include "engine/core/Log.h"
#include "packages/inapp/PurchaseFailException.h"
#include "vendors/billing/SubscriptionManager.h"

namespace game::Quillo::InApp {

AndroidInAppManager::AndroidInAppManager(std::string appIdentifier,
                                         std::vector<ProductConfig> productsConfigs,
                                         std::shared_ptr<IPurchasesStorage> purchasesStorage,
                                         const std::string& obfuscatedId,
                                         vendors::billing::ProrationMode prorationModeSubUpgrade,
                                         std::shared_ptr<NetworkStatus::NetworkStatusChecker> checker)
    : BaseInAppManager(std::move(appIdentifier), std::move(productsConfigs), std::move(purchasesStorage),
                       std::move(checker)),
      _prorationModeSubUpgrade(prorationModeSubUpgrade) {
    // An overlong id leaves both halves empty, so the store is configured without them;
    // construction still succeeds.
    if (obfuscatedId.size() > MAX_OBFUSCATED_ID_LENGTH) {
        // The id joins device ids: its length says enough.
        engine::Log::Error("[InApp] Too long obfuscated id string ({0} characters)", obfuscatedId.size());
    } else if (!obfuscatedId.empty()) {
        // Integer division gives an odd length's extra character to the profile: 129 characters
        // split into 64 and 65.
        _obfuscatedAccountId = obfuscatedId.substr(0, obfuscatedId.size() / 2);
        _obfuscatedProfileId = obfuscatedId.substr(obfuscatedId.size() / 2);
    }
}

// Needs the ids already split by the constructor. An empty half is left unset rather than passed
// as an empty id.
void AndroidInAppManager::ProcessInitializationBuilder(vendors::billing::ConfigurationBuilder& builder) {
    auto& android = builder.AndroidStore();
    if (!_obfuscatedProfileId.empty()) {
        android.SetObfuscatedProfileId(_obfuscatedProfileId);
    }
    if (!_obfuscatedAccountId.empty()) {
        android.SetObfuscatedAccountId(_obfuscatedAccountId);
    }
    android.SetDeferredPurchaseListener([this, token = LifetimeToken()](vendors::billing::Product* product) {
        if (!token.IsCancellationRequested()) {
            HandleDeferredPurchaseReceive(product);
        }
    });
}

engine::Task<void> AndroidInAppManager::RestorePurchases() {
    if (!Extensions()) {
        throw std::runtime_error("Restore FAIL. Not initialized.");
    }
    engine::TaskCompletionSource<void> source;
    // Set before the request, because the answer is what clears it again.
    SetRestoring(true);
    Extensions()->AndroidStore().RestoreTransactions(
        [this, token = LifetimeToken(), source](bool success, std::string error) mutable {
            // After cancellation the manager's state is left alone, but the source is still
            // settled below so that whoever awaits the restore resumes.
            if (!token.IsCancellationRequested()) {
                SetRestoring(false);
            }
            if (success) {
                source.TrySetResult();
            } else {
                source.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
            }
        });
    engine::Task<void> task = source.GetTask();
    co_await task;
}

// Not a coroutine: failures are thrown from the call itself, before a task is returned.
engine::Task<void> AndroidInAppManager::UpgradeSubscription(const std::string& oldProductId,
                                                            const std::string& newProductId) {
    try {
        // The new id is checked first, so when both are unknown the message names the new one.
        // Configuration is checked before the store's state.
        for (const std::string* id : {&newProductId, &oldProductId}) {
            if (!FindConfig(*id)) {
                throw PurchaseFailException("Subscription Id: " + *id + " not found",
                                            PurchaseFailureType::Unprocessable,
                                            vendors::billing::PurchaseFailureReason::Unknown);
            }
        }
        if (!IsInitialized()) {
            throw PurchaseFailException("Upgrade subscription Android FAIL. Not initialized.",
                                        PurchaseFailureType::Unprocessable,
                                        vendors::billing::PurchaseFailureReason::Unknown);
        }
        auto* extensions = Extensions();
        const auto mode = _prorationModeSubUpgrade;
        // The callback gets copies of the extensions pointer and the mode, so it does not depend
        // on this manager object.
        vendors::billing::SubscriptionManager::UpdateSubscription(
            GetProductById(newProductId), GetProductById(oldProductId),
            [extensions, mode](const std::string& oldId, const std::string& newId) {
                extensions->AndroidStore().UpgradeDowngradeSubscription(oldId, newId, mode);
            });
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("Unhandled Android subscription upgrade exception: ") +
                                 error.what());
    }
    return engine::Task<void>::Completed();
}

}  // namespace game::Quillo::InApp
