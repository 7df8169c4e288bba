#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "packages/inapp/IInAppManager.h"
#include "packages/inapp/IPurchasesStorage.h"
#include "packages/inapp/ProductConfig.h"
#include "packages/network-status/NetworkStatusChecker.h"
#include "vendors/billing/ConfigurationBuilder.h"
#include "vendors/billing/IStoreController.h"
#include "vendors/billing/IStoreListener.h"
#include "vendors/billing/ProcessingResult.h"

namespace game::Quillo::InApp {

// Starts the store with the product catalogue once the device is online and turns the store's callbacks
// into outcomes: a purchase a caller awaits, one that arrives unasked (a restore), a pending payment, a
// failure.
//
// A delivered purchase is answered "pending": the store keeps it, and hands it again at its next start,
// until ConfirmPurchase finishes it after the game's grant is saved. A transaction the storage records as
// confirmed is finished at once and not handed on again. Stored records of non-consumables and
// subscriptions are handed out as restores once the started store shows their product with a receipt;
// records whose product the store shows without one (lapsed, cancelled, refunded) are dropped. A durable
// product reaches the listeners once per run, except during a restore the player asks for: then every
// durable the store reports reaches them as a restore, its transaction confirmed before or not.
class BaseInAppManager : public IInAppManager {
public:
    static constexpr int NETWORK_TIMEOUT_SECONDS = 5;
    static constexpr int NETWORK_INTERVAL_SECONDS = 5;

    // checker: null makes one on the default probe address.
    BaseInAppManager(std::string appIdentifier, std::vector<ProductConfig> productsConfigs,
                     std::shared_ptr<IPurchasesStorage> purchasesStorage,
                     std::shared_ptr<NetworkStatus::NetworkStatusChecker> checker = nullptr);
    ~BaseInAppManager() override;
    BaseInAppManager(const BaseInAppManager&) = delete;
    BaseInAppManager& operator=(const BaseInAppManager&) = delete;

    vendors::billing::IExtensionProvider* Extensions() const override { return _extensions; }
    engine::Task<void> Bootstrap(bool forceInitialization) override;
    engine::Task<PurchaseData> PurchaseProduct(const std::string& productId) override;
    vendors::billing::Product* GetProductById(const std::string& productId) const override;
    void AddEventsListener(IInAppManagerEventsListener* listener) override;
    bool ConfirmPurchase(const PurchaseData& purchaseData) override;

    vendors::billing::IStoreController* Controller() const { return _controller; }
    bool IsInitialized() const { return _controller && _extensions; }
    bool IsPurchaseInFlight(const std::string& productId) const {
        return _purchasingTasksMap.contains(productId);
    }

protected:
    virtual void ProcessInitializationBuilder(vendors::billing::ConfigurationBuilder& builder) = 0;
    void HandlePurchaseReceive(const PurchaseData& purchaseData, bool isRestore);
    void HandleDeferredPurchaseReceive(vendors::billing::Product* product);
    const ProductConfig* FindConfig(const std::string& productId) const;
    // Fails the awaited purchase of the product, if any, and removes its entry.
    void FailPurchase(const std::string& productId, std::exception_ptr error);

    engine::CancellationToken LifetimeToken() const { return _lifetime.Token(); }
    // Set while a restore the player asked for (RestorePurchases) runs: what the store delivers meanwhile
    // reaches the listeners as restores.
    void SetRestoring(bool restoring) { _restoring = restoring; }

    std::string appIdentifier;
    std::vector<ProductConfig> productsConfigs;
    std::shared_ptr<IPurchasesStorage> PurchasesStorage;
    std::shared_ptr<NetworkStatus::NetworkStatusChecker> networkStatusChecker;

private:
    class StoreListener;
    friend class StoreListener;

    engine::Task<void> InitializeStore();
    engine::Task<> DeferredInitialization();
    void HandleNetworkStatus(bool isConnected);
    void ReleaseStoredRecords();
    vendors::billing::ProcessingResult Commit(vendors::billing::Product& product);

    // Store callbacks.
    void OnInitialized(vendors::billing::IStoreController& controller,
                       vendors::billing::IExtensionProvider& extensions);
    void OnInitializeFailed(vendors::billing::InitializationFailureReason reason, const std::string& message);
    vendors::billing::ProcessingResult ProcessPurchase(
        const vendors::billing::PurchaseEventArgs& purchaseEvent);
    void OnPurchaseFailed(vendors::billing::Product* product,
                          const vendors::billing::PurchaseFailureDescription& failureDescription);

    template <class F>
    void Notify(F&& call);

    std::vector<IInAppManagerEventsListener*> listeners;
    std::map<std::string, engine::TaskCompletionSource<PurchaseData>> _purchasingTasksMap;
    std::optional<engine::TaskCompletionSource<void>> _initializingTask;
    vendors::billing::IStoreController* _controller = nullptr;
    vendors::billing::IExtensionProvider* _extensions = nullptr;
    std::shared_ptr<StoreListener> _storeListener;
    engine::EventHandle _networkHandler;
    bool _storedRecordsReleased = false;
    bool _restoring = false;
    // Durable products handed to the listeners in this run.
    std::unordered_set<std::string> _deliveredDurables;
    engine::CancellationTokenSource _lifetime;
};

}  // namespace game::Quillo::InApp
