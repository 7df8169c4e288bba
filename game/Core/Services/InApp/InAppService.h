#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/InApp/ProductData.h"
#include "game/Core/Services/InApp/PurchaseSavingsStorage.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Utils/Persistent/PersistentBoolDictionary.h"
#include "packages/inapp/AndroidInAppManager.h"

namespace game::Core::Services::InApp {

// The game's door to store purchases, over the store layer. Purchases that arrive before start-up has
// ended or before the store is ready are held, and handed out (PurchaseReceiveSignal) once both hold;
// at AppBootstrappedSignal ProductsRestoredSignal follows them. Each store transaction is reported once
// to the purchase tracker when it has arrived, once across runs (REPORTED_TRANSACTIONS_KEY, written at
// once; a transaction whose grant was confirmed is not reported again); analytics events carry no
// receipt and no purchase token. A pending payment is no failure: it sends "deferred_purchase", not
// "purchase_error".
//
// Start-up waits for the store at most STORE_START_LIMIT_SECONDS; then it goes on and the store keeps
// starting (purchases then wait as they do offline).
class InAppService final
    : public engine::Uses<engine::SignalBus, RemoteConfig::IRemoteConfigService, Analytics::IAnalyticsService,
                          Saving::ISavingService, engine::Preferences, engine::Lifetime>,
      public IInAppService,
      public Quillo::InApp::IInAppManagerEventsListener {
    ENGINE_TYPE_NAME(InAppService)

public:
    static constexpr float STORE_START_LIMIT_SECONDS = 10.0f;
    static constexpr std::size_t MAX_OBFUSCATED_ID_LENGTH = 128;
    static constexpr const char* REPORTED_TRANSACTIONS_KEY = "InAppService/REPORTED_TRANSACTIONS";

    using TransactionReporter = std::function<void(const vendors::billing::Product&)>;

    ~InAppService() override;

    // Test seams, set before Bootstrap: the store layer's network checker (null: its own), and where
    // transactions are reported (default: the purchase tracker).
    void SetNetworkStatusChecker(std::shared_ptr<Quillo::NetworkStatus::NetworkStatusChecker> checker) {
        _checker = std::move(checker);
    }
    void SetTransactionReporter(TransactionReporter reporter) { _reporter = std::move(reporter); }

    engine::Task<void> Bootstrap() override;
    engine::Task<void> UpgradeSubscription(const std::string& oldProductId,
                                           const std::string& newProductId) override;
    engine::Task<Quillo::InApp::PurchaseData> PurchaseProduct(const std::string& productId) override;
    // True when this restore found a non-consumable or a subscription.
    engine::Task<bool> RestorePurchases() override;
    vendors::billing::Product* GetProductById(const std::string& productId) const override;
    std::optional<std::string> GetSafeProductPriceString(const std::string& productId) const override;
    std::optional<std::string> GetFakeProductPriceString(const std::string& productId) const override;
    bool AnyPurchaseRestored() const override;
    const std::vector<std::string>& RestoredProducts() const override { return _restoredProducts; }
    const std::vector<Quillo::InApp::PurchaseData>& PurchasedData() const override { return _purchasedData; }
    void TrackPurchaseSuccess(const Quillo::InApp::PurchaseData& purchaseData) override;
    bool IsProductPurchased(const std::string& productId) const override;
    bool ConfirmPurchase(const Quillo::InApp::PurchaseData& purchaseData) override;

    // The ids joined "a:", "p:", "f:", "v:" as long as the text stays within MAX_OBFUSCATED_ID_LENGTH.
    static std::string JoinObfuscatedId(const std::vector<std::string>& parts);
    // The receipt's "orderId" or "purchaseToken" ("" when absent or unreadable).
    static std::string ReceiptMember(const vendors::billing::Product& product, const char* member);

    const std::vector<ProductData>& Products() const { return _products; }
    Quillo::InApp::IInAppManager* Manager() const { return _inAppManager.get(); }

    // IInAppManagerEventsListener
    void OnInitialized() override;
    void OnInitializeFailed(vendors::billing::InitializationFailureReason error,
                            const std::string& message) override;
    void OnProcessPurchase(const vendors::billing::PurchaseEventArgs& purchaseEvent) override;
    void OnPurchaseReceive(const Quillo::InApp::PurchaseData& purchaseData, bool isRestore) override;
    void OnPurchaseFailed(vendors::billing::Product* product,
                          const vendors::billing::PurchaseFailureDescription& failureDescription) override;
    void OnDeferredPurchase(vendors::billing::Product* product) override;

private:
    void ParseProducts();
    engine::Task<std::string> GetObfuscatedId();
    engine::Task<bool> StartStore();
    engine::Task<> HandleInitialized();
    void HandleGameBootstrap();
    void ReleaseQueuedPurchases();
    void Deliver(const Quillo::InApp::PurchaseData& purchaseData, bool isRestore);
    void AddRestored(const std::string& productId);
    static void LogReceived(const Quillo::InApp::PurchaseData& purchaseData, bool isRestore);
    void ReportTransaction(const vendors::billing::Product& product);
    engine::Task<> ReportWhenReady(vendors::billing::Product product);
    void Track(const std::string& action, Analytics::EventParameters parameters);

    std::shared_ptr<Quillo::NetworkStatus::NetworkStatusChecker> _checker;
    TransactionReporter _reporter;
    std::shared_ptr<PurchaseSavingsStorage> _storage;
    std::unique_ptr<Quillo::InApp::AndroidInAppManager> _inAppManager;
    std::vector<ProductData> _products;
    std::deque<std::pair<Quillo::InApp::PurchaseData, bool>> _deferredRestoredProducts;
    std::vector<Quillo::InApp::PurchaseData> _purchasedData;
    std::vector<std::string> _restoredProducts;
    // Reports asked for in this run; those handed to the tracker are also in _reported, across runs.
    std::unordered_set<std::string> _reportedTransactions;
    std::optional<game::Utils::Persistent::PersistentBoolDictionary> _reported;
    std::size_t _restoresReceived = 0;
    engine::SignalSubscription _bootstrapped;
    bool _isModuleReady = false;
    bool _isGameBootstrapped = false;
    bool _isFirstPurchase = true;
};

}  // namespace game::Core::Services::InApp
