/*
 * Runs one store session and settles each awaited purchase from the store's callbacks. Bootstrap
 * reaches InitializeStore directly or, when offline, later through HandleNetworkStatus;
 * OnInitialized then supplies the controller that buying, lookups and confirming need. A purchase
 * leaves through PurchaseProduct and comes back through StoreListener to ProcessPurchase and
 * Commit, or to OnPurchaseFailed. _purchasingTasksMap joins the two ends: an entry means a caller
 * is waiting, and a delivery without one counts as a restore. None of this state is locked, so
 * calls and callbacks have to come on one thread.
 */
#include "packages/inapp/BaseInAppManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "packages/inapp/PurchaseFailException.h"
#include "vendors/billing/Purchasing.h"

namespace game::Quillo::InApp {

using vendors::billing::PurchaseFailureReason;

// The store keeps only a weak reference to its listener; this one forwards to the manager while it lives.
class BaseInAppManager::StoreListener final : public vendors::billing::IStoreListener {
public:
    explicit StoreListener(BaseInAppManager* owner) : Owner(owner) {}

    void OnInitialized(vendors::billing::IStoreController& controller,
                       vendors::billing::IExtensionProvider& extensions) override {
        if (Owner) {
            Owner->OnInitialized(controller, extensions);
        }
    }
    void OnInitializeFailed(vendors::billing::InitializationFailureReason reason,
                            const std::string& message) override {
        if (Owner) {
            Owner->OnInitializeFailed(reason, message);
        }
    }
    vendors::billing::ProcessingResult ProcessPurchase(
        const vendors::billing::PurchaseEventArgs& purchaseEvent) override {
        // With the manager gone nothing can be granted, so Pending leaves the transaction open for
        // a later run.
        return Owner ? Owner->ProcessPurchase(purchaseEvent) : vendors::billing::ProcessingResult::Pending;
    }
    void OnPurchaseFailed(vendors::billing::Product* product,
                          const vendors::billing::PurchaseFailureDescription& description) override {
        if (Owner) {
            Owner->OnPurchaseFailed(product, description);
        }
    }
    // Does nothing: failures are handled in the overload with a description, which supplies the
    // product id and message used there.
    void OnPurchaseFailed(vendors::billing::Product*, PurchaseFailureReason) override {}

    // Not owned. The manager's destructor sets it to null, which turns later callbacks into
    // no-ops.
    BaseInAppManager* Owner;
};

BaseInAppManager::BaseInAppManager(std::string appIdentifier_, std::vector<ProductConfig> productsConfigs_,
                                   std::shared_ptr<IPurchasesStorage> purchasesStorage,
                                   std::shared_ptr<NetworkStatus::NetworkStatusChecker> checker)
    : appIdentifier(std::move(appIdentifier_)),
      productsConfigs(std::move(productsConfigs_)),
      PurchasesStorage(std::move(purchasesStorage)),
      networkStatusChecker(checker ? std::move(checker)
                                   : std::make_shared<NetworkStatus::NetworkStatusChecker>(
                                         NETWORK_TIMEOUT_SECONDS, NETWORK_INTERVAL_SECONDS)),
      _storeListener(std::make_shared<StoreListener>(this)) {
    // The checker stays idle until Bootstrap finds the device offline and starts it.
    networkStatusChecker->Stop();
}

BaseInAppManager::~BaseInAppManager() {
    // A store that never answered leaves its starters and buyers waiting: end them, so no routine outlives
    // the manager.
    if (_initializingTask) {
        _initializingTask->TrySetCanceled();
    }
    // Completing a source can resume its caller at once, and that caller may touch the map again.
    // The loop therefore walks a local copy, and the clear gives the moved-from member a known
    // empty state.
    std::map<std::string, engine::TaskCompletionSource<PurchaseData>> inFlight =
        std::move(_purchasingTasksMap);
    _purchasingTasksMap.clear();
    for (auto& [productId, source] : inFlight) {
        source.TrySetCanceled();
    }
    _lifetime.Cancel();
    // The listener is shared and may outlive the manager, so it must lose its pointer before the
    // members go.
    _storeListener->Owner = nullptr;
    networkStatusChecker->RemoveStatusChangeListener(_networkHandler);
    networkStatusChecker->Stop();
}

// Calls every listener even when one throws, then rethrows the first exception. With three
// listeners where the first and third throw, all three are called and the caller sees the first
// one's exception; the third's is dropped.
template <class F>
void BaseInAppManager::Notify(F&& call) {
    std::exception_ptr first;
    // Iterating a copy lets a listener register another one during the call without invalidating
    // the loop; the new one hears from the next event on.
    const auto snapshot = listeners;
    for (IInAppManagerEventsListener* listener : snapshot) {
        try {
            call(*listener);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

// Null and repeated pointers are ignored, so a listener hears each event once. The pointer is not
// owned: the listener must stay alive as long as the manager can call it.
void BaseInAppManager::AddEventsListener(IInAppManagerEventsListener* listener) {
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
        listeners.push_back(listener);
    }
}

// The result points into productsConfigs, so it holds only while that vector is unchanged; null
// means the id is not configured.
const ProductConfig* BaseInAppManager::FindConfig(const std::string& productId) const {
    for (const auto& config : productsConfigs) {
        if (config.Id == productId) {
            return &config;
        }
    }
    return nullptr;
}

vendors::billing::Product* BaseInAppManager::GetProductById(const std::string& productId) const {
    return _controller ? _controller->Products().WithId(productId) : nullptr;
}

// ---- start

engine::Task<void> BaseInAppManager::Bootstrap(bool forceInitialization) {
    auto checker = networkStatusChecker;
    const bool online = co_await checker->TestActualConnection(NETWORK_TIMEOUT_SECONDS);
    // Returning here ends the task without a started store, so a caller must check for the store
    // rather than rely on Bootstrap having finished. Forcing skips the wait and tries even
    // offline.
    if (!online && !forceInitialization) {
        engine::Log::Info("[InApp] Offline: the store starts once the network is up");
        // A second offline Bootstrap must not subscribe again, or one reconnect would be handled
        // twice.
        if (!_networkHandler.IsValid()) {
            _networkHandler = checker->AddStatusChangeListener(
                [this](bool isConnected) { HandleNetworkStatus(isConnected); });
        }
        checker->Start();
        co_return;
    }
    co_await InitializeStore();
}

// Works once per subscription: offline reports are ignored, and the first online one ends the
// watch and starts the store. Resetting the handle lets a later Bootstrap subscribe again.
void BaseInAppManager::HandleNetworkStatus(bool isConnected) {
    if (!isConnected) {
        return;
    }
    networkStatusChecker->Stop();
    networkStatusChecker->RemoveStatusChangeListener(_networkHandler);
    _networkHandler = {};
    DeferredInitialization().Forget();
}

// Nobody awaits this task, so a failure is logged here instead of being thrown on. A later
// Bootstrap can try again, because InitializeStore replaces a completed source.
engine::Task<> BaseInAppManager::DeferredInitialization() {
    try {
        co_await InitializeStore();
    } catch (const std::exception& error) {
        engine::Log::Error("[InApp] Deferred store initialisation failed: {0}", error.what());
    }
}

// Has three cases: a started store returns at once, a start in progress is joined, and otherwise a
// new one begins. Joining keeps two Bootstrap calls from initialising the store twice.
engine::Task<void> BaseInAppManager::InitializeStore() {
    if (IsInitialized()) {
        co_return;
    }
    if (_initializingTask && !_initializingTask->IsCompleted()) {
        engine::Task<void> running = _initializingTask->GetTask();
        co_await running;
        co_return;
    }
    // The source and its task must exist before Initialize, since a store that answers during that
    // call completes whatever _initializingTask holds.
    _initializingTask.emplace();
    engine::Task<void> task = _initializingTask->GetTask();
    vendors::billing::ConfigurationBuilder builder;
    for (const auto& config : productsConfigs) {
        builder.AddProduct(config.Id, config.Type);
    }
    // The subclass gets its turn while the builder can still be changed, before it goes to the
    // store.
    ProcessInitializationBuilder(builder);
    vendors::billing::Purchasing::Initialize(_storeListener, builder);
    co_await task;
}

void BaseInAppManager::OnInitialized(vendors::billing::IStoreController& controller,
                                     vendors::billing::IExtensionProvider& extensions) {
    // Both pointers are set before the source completes, so that a resumed starter already finds
    // IsInitialized true and can buy at once. Listeners hear of the start before any stored
    // purchase reaches them.
    _controller = &controller;
    _extensions = &extensions;
    if (_initializingTask) {
        _initializingTask->TrySetResult();
    }
    Notify([](IInAppManagerEventsListener& l) { l.OnInitialized(); });
    ReleaseStoredRecords();
}

void BaseInAppManager::OnInitializeFailed(vendors::billing::InitializationFailureReason reason,
                                          const std::string& message) {
    // Starters get the failure as an exception. _controller stays as it was, and the completed
    // source lets the next InitializeStore begin afresh.
    if (_initializingTask) {
        _initializingTask->TrySetException(std::make_exception_ptr(
            std::runtime_error("OnInitializeFailed InitializationFailureReason: " + ToString(reason) +
                               "; Error message: " + message)));
    }
    Notify([&](IInAppManagerEventsListener& l) { l.OnInitializeFailed(reason, message); });
}

void BaseInAppManager::ReleaseStoredRecords() {
    if (_storedRecordsReleased) {
        return;
    }
    // Set before the loop, so a repeated OnInitialized cannot hand the records out a second time.
    _storedRecordsReleased = true;
    // ToArray returns its own vector, so deleting a record inside the loop does not disturb the
    // iteration.
    for (const PurchaseData& record : PurchasesStorage->ToArray()) {
        // A stored record carries no product pointer, so ownership is judged on the store's
        // current product with the same id.
        const vendors::billing::Product* product = GetProductById(record.productId);
        if (!product) {
            engine::Log::Warning(
                "[InApp] Stored purchase of {0} is not in the catalogue; kept, not handed out",
                record.productId);
            continue;
        }
        if (!product->HasReceipt) {
            engine::Log::Info(
                "[InApp] The store no longer shows {0} as owned; its stored purchase is dropped",
                record.productId);
            PurchasesStorage->Delete(record.productId);
            continue;
        }
        // Caught per record, so one listener's exception does not keep the remaining purchases
        // from being handed out.
        try {
            HandlePurchaseReceive(record, true);
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "[InApp] Stored purchase of " + record.productId);
        }
    }
}

// ---- purchases

engine::Task<PurchaseData> BaseInAppManager::PurchaseProduct(const std::string& productId) {
    if (_purchasingTasksMap.contains(productId)) {
        // The purchase in flight keeps its entry; this second one fails at once.
        engine::TaskCompletionSource<PurchaseData> refused;
        refused.SetException(std::make_exception_ptr(PurchaseFailException(
            "Product Id: " + productId + " is already being purchased", PurchaseFailureType::Unprocessable,
            PurchaseFailureReason::ExistingPurchasePending)));
        return refused.GetTask();
    }
    engine::TaskCompletionSource<PurchaseData> source;
    // Registered before the checks, so every failure below ends through FailPurchase, and a store
    // that answers inside InitiatePurchase finds the entry. The map holds a copy of the source;
    // completing that copy completes the task returned here.
    _purchasingTasksMap.emplace(productId, source);
    engine::Task<PurchaseData> task = source.GetTask();
    // Refusals travel in the returned task and are not thrown, so callers have one place to handle
    // them.
    auto fail = [&](const std::string& message) {
        FailPurchase(productId,
                     std::make_exception_ptr(PurchaseFailException(
                         message, PurchaseFailureType::Unprocessable, PurchaseFailureReason::Unknown)));
    };
    if (!FindConfig(productId)) {
        fail("Product Id: " + productId + " not found");
        return task;
    }
    if (!IsInitialized()) {
        fail("BuyProductID FAIL. Not initialized.");
        return task;
    }
    vendors::billing::Product* product = _controller->Products().WithId(productId);
    if (!product || !product->AvailableToPurchase) {
        fail(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return task;
    }
    try {
        // A throw here must also remove the entry, or the product would count as being bought and
        // every later attempt would be refused.
        _controller->InitiatePurchase(product);
    } catch (...) {
        FailPurchase(productId, std::current_exception());
    }
    return task;
}

void BaseInAppManager::FailPurchase(const std::string& productId, std::exception_ptr error) {
    auto it = _purchasingTasksMap.find(productId);
    if (it == _purchasingTasksMap.end()) {
        return;
    }
    engine::TaskCompletionSource<PurchaseData> source = it->second;
    // Erased before completing, because the resumed caller may retry at once and would be refused
    // if the entry were still there. The source is copied out first, since erasing destroys the
    // map's copy.
    _purchasingTasksMap.erase(it);
    source.TrySetException(std::move(error));
}

vendors::billing::ProcessingResult BaseInAppManager::ProcessPurchase(
    const vendors::billing::PurchaseEventArgs& purchaseEvent) {
    // Listeners see the raw event before any duplicate check, so it is no signal to grant;
    // OnPurchaseReceive is.
    Notify([&](IInAppManagerEventsListener& l) { l.OnProcessPurchase(purchaseEvent); });
    if (!purchaseEvent.PurchasedProduct) {
        return vendors::billing::ProcessingResult::Pending;
    }
    return Commit(*purchaseEvent.PurchasedProduct);
}

// Decides what the store is told: Complete for a transaction already confirmed, Pending for
// everything else until ConfirmPurchase. A new durable with a waiting caller is saved and
// delivered with isRestore false; the same product arriving at start-up with nobody waiting is
// delivered with isRestore true.
vendors::billing::ProcessingResult BaseInAppManager::Commit(vendors::billing::Product& product) {
    PurchaseData record = PurchaseData::FromProduct(product);
    // An empty transaction id identifies nothing, so it is never looked up and the purchase is
    // treated as new.
    if (!record.transactionId.empty() && PurchasesStorage->IsConfirmed(record.transactionId)) {
        if (_restoring && !record.IsConsumable()) {
            // Owned: the restore reports it, and the game grants it unless it did in this run.
            HandlePurchaseReceive(record, true);
            return vendors::billing::ProcessingResult::Complete;
        }
        // Granted and saved before; only the store's confirmation was lost.
        engine::Log::Info("[InApp] Transaction of {0} was granted before; finished with the store",
                          record.productId);
        // A caller may be waiting for this product; without this its task would stay open, as
        // nothing is delivered.
        FailPurchase(record.productId,
                     std::make_exception_ptr(PurchaseFailException(
                         "Product Id: " + record.productId + " transaction was granted before",
                         PurchaseFailureType::Another, PurchaseFailureReason::DuplicateTransaction)));
        return vendors::billing::ProcessingResult::Complete;
    }
    bool isRestore = true;
    auto it = _purchasingTasksMap.find(record.productId);
    if (it != _purchasingTasksMap.end()) {
        engine::TaskCompletionSource<PurchaseData> source = it->second;
        _purchasingTasksMap.erase(it);
        isRestore = false;
        source.TrySetResult(record);  // the awaiting caller resumes before the record is stored and signalled
    }
    // Saved before the listeners run, so the record is there even if one of them throws.
    // Consumables rely on the store's pending state alone.
    if (!record.IsConsumable()) {
        PurchasesStorage->Save(record);
    }
    HandlePurchaseReceive(record, isRestore);
    return vendors::billing::ProcessingResult::Pending;
}

// Filters repeats of durables; consumables pass every time. A durable released from storage at
// start is inserted and delivered; when the store then hands over its unconfirmed transaction, the
// insert fails and it is skipped. With _restoring set and isRestore true it passes again.
void BaseInAppManager::HandlePurchaseReceive(const PurchaseData& purchaseData, bool isRestore) {
    if (!purchaseData.IsConsumable()) {
        const bool firstInRun = _deliveredDurables.insert(purchaseData.productId).second;
        if (!firstInRun && !(_restoring && isRestore)) {
            engine::Log::Info("[InApp] {0} was handed out in this run already", purchaseData.productId);
            return;
        }
    }
    Notify([&](IInAppManagerEventsListener& l) { l.OnPurchaseReceive(purchaseData, isRestore); });
}

void BaseInAppManager::OnPurchaseFailed(vendors::billing::Product* product,
                                        const vendors::billing::PurchaseFailureDescription& description) {
    Notify([&](IInAppManagerEventsListener& l) { l.OnPurchaseFailed(product, description); });
    // The product can be null, and the description's id then still finds the waiting caller.
    const std::string productId = product ? product->Definition.Id : description.ProductId;
    if (description.Reason == PurchaseFailureReason::DuplicateTransaction && product &&
        product->Definition.Type != vendors::billing::ProductType::Consumable &&
        !PurchasesStorage->Has(productId)) {
        // Owned already (bought on another device, or a record lost): it counts as bought. A consumable
        // is never stored, so for one this proves nothing and the caller fails below.
        Commit(*product);
        return;
    }
    FailPurchase(
        productId,
        std::make_exception_ptr(PurchaseFailException(
            engine::Format("OnPurchaseFailed: FAIL. Product: {0}, PurchaseFailureReason: {1}, Message: {2}",
                           description.ProductId, ToString(description.Reason), description.Message),
            PurchaseFailureType::Another, description.Reason)));
}

// Ends the wait with a Deferred failure and frees the entry. If the payment clears later with no
// new attempt in flight, the purchase arrives through ProcessPurchase and is delivered as a
// restore.
void BaseInAppManager::HandleDeferredPurchaseReceive(vendors::billing::Product* product) {
    Notify([&](IInAppManagerEventsListener& l) { l.OnDeferredPurchase(product); });
    if (product) {
        FailPurchase(product->Definition.Id,
                     std::make_exception_ptr(PurchaseFailException(
                         "Payment pending", PurchaseFailureType::Deferred, PurchaseFailureReason::Unknown)));
    }
}

// Looks the product up by id and ignores purchaseData.product, so records read from storage can be
// confirmed too. True means only that the request went to the store; PurchasesStorage is not
// touched here.
bool BaseInAppManager::ConfirmPurchase(const PurchaseData& purchaseData) {
    vendors::billing::Product* product = GetProductById(purchaseData.productId);
    if (!_controller || !product) {
        engine::Log::Warning("[InApp] Cannot confirm {0} yet: the store has not started",
                             purchaseData.productId);
        return false;
    }
    _controller->ConfirmPendingPurchase(product);
    return true;
}

}  // namespace game::Quillo::InApp
