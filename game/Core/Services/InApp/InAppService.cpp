/*
 * Runs the game's purchases on top of a store manager. Bootstrap reads the product catalogue,
 * builds the purchase storage and the manager, and starts the store, whose events come back
 * through the On... methods. Arriving purchases wait in a queue until both the game has
 * bootstrapped and this module is ready, then go out as PurchaseReceiveSignal. ConfirmPurchase
 * closes the path: it saves the grant first and finishes the transaction with the store after
 * that. Alongside, each transaction is reported to the purchase tracker, with records in memory
 * and on disk to keep it from being sent twice.
 */
#include "game/Core/Services/InApp/InAppService.h"

#include "engine/async/Wait.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/InApp/FirstPurchaseSignal.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "packages/analytics/Utils/Session.h"
#include "packages/inapp/PurchaseFailException.h"
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "packages/services-sdk/Perivo/Perivo.h"

namespace game::Core::Services::InApp {

using Quillo::InApp::PurchaseData;
using vendors::billing::ProductType;
using vendors::billing::PurchaseFailureReason;

namespace {

constexpr const char* MODULE_CATEGORY = "in_app_module";

// Wraps the delay in a Task, so that Bootstrap can race it against the store start in WhenAny.
engine::Task<> DelayTask(float seconds, engine::CancellationToken token) {
    co_await engine::DelayUnscaled(seconds, token);
}

// Gives an empty string both when the member is missing and when it is not a string, so callers
// have one case to check.
std::string ReceiptLayer(const engine::JsonValue& json, const char* member) {
    const engine::JsonValue* value = json.FindCaseInsensitive(member);
    return value && value->IsString() ? value->AsString() : std::string();
}

}  // namespace

// The subscription's handler holds a pointer to this object, so it has to leave the signal bus
// before the object is gone. The handle is valid only once Bootstrap has subscribed.
InAppService::~InAppService() {
    if (_bootstrapped.IsValid()) {
        Get<engine::SignalBus>()->TryUnsubscribe(_bootstrapped);
    }
}

void InAppService::Track(const std::string& action, Analytics::EventParameters parameters) {
    Get<Analytics::IAnalyticsService>()->TrackEvent(MODULE_CATEGORY, action, std::move(parameters));
}

// ---- start

void InAppService::ParseProducts() {
    // Cleared first, so a blank remote value leaves an empty catalogue instead of the one from an
    // earlier call. With an empty catalogue the store manager gets no products and
    // IsProductPurchased is false for every id.
    _products.clear();
    const std::string text =
        Get<RemoteConfig::IRemoteConfigService>()->Get(RemoteConfig::RemoteKeys::Products);
    if (engine::JsonCodec::IsBlank(text)) {
        return;
    }
    try {
        _products = engine::JsonCodec::Decode<std::vector<ProductData>>(text);
    } catch (const std::exception& error) {
        engine::Log::Error("InAppService: remote \"products\" does not decode ({0}); the catalogue is empty",
                           error.what());
        _products.clear();
    }
}

// Joins whole parts with commas and stops at the first one that would pass the limit; later parts
// are not tried, even if shorter. With a limit of 10, "a:12345" and "p:9" would make 11 characters
// with the comma, so the result is "a:12345". A first part that is too long gives an empty string.
std::string InAppService::JoinObfuscatedId(const std::vector<std::string>& parts) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string next = i == 0 ? parts[i] : joined + "," + parts[i];
        if (next.size() > MAX_OBFUSCATED_ID_LENGTH) {
            break;
        }
        joined = next;
    }
    return joined;
}

engine::Task<std::string> InAppService::GetObfuscatedId() {
    std::string installationId;
    try {
        engine::Task<std::string> request = Get<Analytics::IAnalyticsService>()->GetFirebaseAppInstanceID();
        installationId = co_await request;
    } catch (const std::exception& error) {
        // Without it the id is only shorter.
        engine::Log::Warning("InAppService: no app-analytics installation id ({0})", error.what());
        installationId.clear();
    }
    std::string advertisingId;
    std::string attributionId;
    std::string vendorId;
    try {
        // The ids are read one after another, so if a later one throws, those read before it are
        // kept.
        auto& device = OrbexSdk::Core::Orbex::DeviceProps();
        advertisingId = device.GetIDFA().value_or("");
        attributionId = device.GetAFID();
        vendorId = device.GetIDFV().value_or("");
    } catch (const std::exception& error) {
        engine::Log::Warning("InAppService: no device ids for the obfuscated id ({0})", error.what());
    }
    // The order sets what is lost first when the text gets too long: the last part goes before the
    // others. A missing id still leaves its prefix, so with none at all the parts join to
    // "a:,p:,f:,v:".
    co_return JoinObfuscatedId(
        {"a:" + advertisingId, "p:" + attributionId, "f:" + installationId, "v:" + vendorId});
}

engine::Task<void> InAppService::Bootstrap() {
    ParseProducts();
    std::vector<Quillo::InApp::ProductConfig> configs;
    for (const auto& product : _products) {
        configs.push_back({product.id, product.type});
    }
    // The storage and the record of reported transactions exist before the manager does: the
    // manager takes the storage, and both are consulted as soon as a purchase arrives.
    _storage =
        std::make_shared<PurchaseSavingsStorage>(*Get<Saving::ISavingService>(), *Get<engine::Preferences>());
    _reported.emplace(*Get<engine::Preferences>(), REPORTED_TRANSACTIONS_KEY);

    // The manager takes this id in its constructor, so it cannot be built before the wait is over.
    // During a first Bootstrap, a PurchaseProduct call made in the meantime finds no manager and
    // throws.
    const std::string obfuscatedId = co_await GetObfuscatedId();

    _inAppManager = std::make_unique<Quillo::InApp::AndroidInAppManager>(
        engine::Application::Identifier(), configs, _storage, obfuscatedId,
        vendors::billing::ProrationMode::ImmediateAndChargeFullPrice, _checker);
    _restoredProducts.clear();
    // The check keeps a second Bootstrap from subscribing twice, which would run
    // HandleGameBootstrap twice for one signal.
    if (!_bootstrapped.IsValid()) {
        _bootstrapped = Get<engine::SignalBus>()->Subscribe<Signals::AppBootstrappedSignal>(
            [this] { HandleGameBootstrap(); });
    }
    // Added before the store starts, so that events raised during the start reach this object.
    _inAppManager->AddEventsListener(this);

    const engine::CancellationToken lifetime = Get<engine::Lifetime>()->Token();
    engine::Task<bool> start = StartStore();
    engine::Task<> limit = DelayTask(STORE_START_LIMIT_SECONDS, lifetime);
    // Index 0 is the store start, index 1 the time limit. A store that fails quickly also gives 0,
    // because StartStore logs the error and returns false instead of throwing; the warning is
    // therefore only for a slow start.
    const std::size_t first = co_await engine::WhenAny(start, limit);
    if (first == 1) {
        engine::Log::Warning(
            "InAppService: the store has not started within {0} s; start-up goes on and the "
            "store keeps starting",
            STORE_START_LIMIT_SECONDS);
    }

    // A receipt on any catalogue product, consumable or not, means the player has bought before.
    // TrackPurchaseSuccess reads this flag to decide whether to fire FirstPurchaseSignal.
    _isFirstPurchase = true;
    for (const auto& product : _products) {
        const vendors::billing::Product* storeProduct = GetProductById(product.id);
        if (storeProduct && storeProduct->HasReceipt) {
            _isFirstPurchase = false;
        }
    }
}

engine::Task<bool> InAppService::StartStore() {
    try {
        engine::Task<void> bootstrap = _inAppManager->Bootstrap(false);
        co_await bootstrap;
        co_return true;
    } catch (const std::exception& error) {
        engine::Log::Error("InAppService init error: {0}", error.what());
        co_return false;
    }
}

void InAppService::HandleGameBootstrap() {
    // Set before the release, which checks it. If the module is not ready yet, the release returns
    // at once, ProductsRestoredSignal still fires, and HandleInitialized hands out the queue
    // later.
    _isGameBootstrapped = true;
    ReleaseQueuedPurchases();
    engine::Log::Info("InAppService: ProductsRestoredSignal ({0} restored)", _restoredProducts.size());
    Get<engine::SignalBus>()->Fire(Signals::ProductsRestoredSignal{});
}

void InAppService::OnInitialized() {
    // The listener method is synchronous, so the coroutine is detached and runs on by itself; it
    // handles its expected failures inside.
    HandleInitialized().Forget();
}

engine::Task<> InAppService::HandleInitialized() {
    std::string instanceId;
    try {
        engine::Task<std::string> request = Get<Analytics::IAnalyticsService>()->GetFirebaseAppInstanceID();
        instanceId = co_await request;
    } catch (const std::exception&) {
        instanceId.clear();
    }
    // The game may have ended during the wait above, so this is checked before the manager is
    // used.
    if (Get<engine::Lifetime>()->Ended() || !_inAppManager) {
        co_return;
    }
    // A tracker that fails to start is only logged. The module still becomes ready below, since
    // otherwise queued purchases would never be handed out.
    try {
        OrbexSdk::Perivo::Perivo::Initialize(_inAppManager->Extensions(), instanceId);
    } catch (const std::exception& error) {
        engine::Log::Error("InAppService: the purchase tracker did not start: {0}", error.what());
    }
    Get<Analytics::IAnalyticsService>()->TrackEvent(MODULE_CATEGORY, "initialized");
    // Set only after the tracker's start, because ReportWhenReady waits for this flag before it
    // sends anything, and before the release, which needs it.
    _isModuleReady = true;
    ReleaseQueuedPurchases();
}

void InAppService::OnInitializeFailed(vendors::billing::InitializationFailureReason error,
                                      const std::string& message) {
    Track("initialize_failed", {{"error", ToString(error)}, {"message", message}});
}

// ---- purchases arriving

void InAppService::OnPurchaseReceive(const PurchaseData& purchaseData, bool isRestore) {
    // Counted on arrival, even if the purchase then waits in the queue, because RestorePurchases
    // compares this counter before and after its call.
    if (isRestore && !purchaseData.IsConsumable()) {
        ++_restoresReceived;
    }
    if (_isGameBootstrapped && _isModuleReady) {
        Deliver(purchaseData, isRestore);
        return;
    }
    _deferredRestoredProducts.emplace_back(purchaseData, isRestore);
}

void InAppService::ReleaseQueuedPurchases() {
    // Called from both places that raise one of the two flags; whichever comes second empties the
    // queue.
    if (!_isGameBootstrapped || !_isModuleReady) {
        return;
    }
    while (!_deferredRestoredProducts.empty()) {
        // Taken out of the queue before the signal fires, so a handler that leads back here cannot
        // hand out the same purchase again.
        auto [purchaseData, isRestore] = std::move(_deferredRestoredProducts.front());
        _deferredRestoredProducts.pop_front();
        LogReceived(purchaseData, isRestore);
        Get<engine::SignalBus>()->Fire(PurchaseReceiveSignal{purchaseData, isRestore});
        // Only purchases that waited in the queue are added here; Deliver does not touch this
        // list.
        _purchasedData.push_back(purchaseData);
        if (isRestore) {
            AddRestored(purchaseData.productId);
        }
    }
}

// Used for purchases that arrive once both flags are set. The restored product is listed before
// the signal fires, so a handler already finds it in RestoredProducts; for queued purchases the
// signal comes first.
void InAppService::Deliver(const PurchaseData& purchaseData, bool isRestore) {
    if (isRestore) {
        AddRestored(purchaseData.productId);
    }
    LogReceived(purchaseData, isRestore);
    Get<engine::SignalBus>()->Fire(PurchaseReceiveSignal{purchaseData, isRestore});
}

void InAppService::LogReceived(const PurchaseData& purchaseData, bool isRestore) {
    engine::Log::Info("InAppService: PurchaseReceiveSignal {0} ({1})", purchaseData.productId,
                      isRestore ? "restore" : "purchase");
}

void InAppService::AddRestored(const std::string& productId) {
    if (std::find(_restoredProducts.begin(), _restoredProducts.end(), productId) == _restoredProducts.end()) {
        _restoredProducts.push_back(productId);
    }
}

// The receipt is JSON packed in strings, three levels deep: its "Payload" is a string of JSON,
// whose "json" is again a string of JSON, which holds the member. If the innermost text is
// {"orderId": "A1"}, asking for "orderId" gives "A1". An absent layer gives an empty string
// without an error in the log; text that does not parse is logged.
std::string InAppService::ReceiptMember(const vendors::billing::Product& product, const char* member) {
    if (product.Receipt.empty()) {
        return {};
    }
    try {
        const engine::JsonValue receipt = engine::JsonValue::Parse(product.Receipt);
        const std::string payload = ReceiptLayer(receipt, "Payload");
        if (payload.empty()) {
            return {};
        }
        const std::string json = ReceiptLayer(engine::JsonValue::Parse(payload), "json");
        if (json.empty()) {
            return {};
        }
        return ReceiptLayer(engine::JsonValue::Parse(json), member);
    } catch (const std::exception&) {
        // The parser's message quotes the receipt; the product id is enough.
        engine::Log::Error("InAppService: the receipt of {0} is unreadable", product.Definition.Id);
        return {};
    }
}

void InAppService::ReportTransaction(const vendors::billing::Product& product) {
    // A purchase without a transaction id is tracked under its product id; ReportWhenReady builds
    // the same key when it records the report.
    const std::string key = product.TransactionId.empty() ? product.Definition.Id : product.TransactionId;
    // Skips products without a receipt, transactions reported in an earlier run, those already
    // confirmed, and those taken up in this run. The insert has to stay last: it marks the key, so
    // a product turned away for lacking a receipt can still be reported when it has one. It also
    // covers the time before the disk record exists, when the same purchase may arrive twice.
    if (!product.HasReceipt || (_reported && _reported->Has(key)) ||
        (_storage && !product.TransactionId.empty() && _storage->IsConfirmed(product.TransactionId)) ||
        !_reportedTransactions.insert(key).second) {
        return;
    }
    ReportWhenReady(product).Forget();
}

// Takes the product by value, because the coroutine can outlive the caller's reference while it
// waits.
engine::Task<> InAppService::ReportWhenReady(vendors::billing::Product product) {
    const engine::CancellationToken lifetime = Get<engine::Lifetime>()->Token();
    if (!_isModuleReady) {
        std::function<bool()> ready = [this] { return _isModuleReady; };
        co_await engine::WaitUntil(ready, lifetime);
    }
    try {
        // A reporter that has been set takes the place of the purchase tracker.
        if (_reporter) {
            _reporter(product);
        } else {
            OrbexSdk::Perivo::Perivo::TrackPurchaseEvent(product);
        }
        // Reached only if the report did not throw. After a failure nothing is written to disk, so
        // a later run may report the transaction again; in this run the set in memory still holds
        // the key and blocks another try.
        if (_reported) {
            // On disk now: a run killed before its next save does not report it again.
            _reported->Set(product.TransactionId.empty() ? product.Definition.Id : product.TransactionId,
                           true);
            Get<engine::Preferences>()->Save();
        }
    } catch (const std::exception& error) {
        engine::Log::Error("InAppService: the transaction of {0} was not reported: {1}",
                           product.Definition.Id, error.what());
    }
}

void InAppService::OnProcessPurchase(const vendors::billing::PurchaseEventArgs& purchaseEvent) {
    if (!purchaseEvent.PurchasedProduct) {
        return;
    }
    const vendors::billing::Product& product = *purchaseEvent.PurchasedProduct;
    ReportTransaction(product);
    Track("process_purchase",
          {{"product_id", product.Definition.Id}, {"order_id", ReceiptMember(product, "orderId")}});
}

void InAppService::OnPurchaseFailed(vendors::billing::Product* product,
                                    const vendors::billing::PurchaseFailureDescription& failureDescription) {
    // The product can be null here; its id then comes from the failure description and the order
    // id stays empty.
    const std::string productId = product ? product->Definition.Id : failureDescription.ProductId;
    std::string action = "purchase_failed";
    if (failureDescription.Reason == PurchaseFailureReason::UserCancelled) {
        action = "purchase_cancelled";
    } else if (failureDescription.Reason == PurchaseFailureReason::DuplicateTransaction) {
        action = "purchase_duplicate";
        // It has arrived when the store layer counts it as bought: a durable product without a record.
        if (product && product->Definition.Type != ProductType::Consumable && _storage &&
            !_storage->Has(productId)) {
            ReportTransaction(*product);
        }
    }
    Track(action, {{"product_id", productId},
                   {"order_id", product ? ReceiptMember(*product, "orderId") : std::string()},
                   {"reason", ToString(failureDescription.Reason)},
                   {"message", failureDescription.Message}});
}

void InAppService::OnDeferredPurchase(vendors::billing::Product* product) {
    // Reported when the payment completes and the purchase arrives.
    Track("deferred_purchase", {{"product_id", product ? product->Definition.Id : std::string()},
                                {"order_id", product ? ReceiptMember(*product, "orderId") : std::string()}});
}

// ---- operations

engine::Task<PurchaseData> InAppService::PurchaseProduct(const std::string& productId) {
    Track("purchase_started", {{"product_id", productId}});
    if (!_inAppManager) {
        Track("purchase_error",
              {{"product_id", productId}, {"error", "BuyProductID FAIL. Not initialized."}});
        throw Quillo::InApp::PurchaseFailException("BuyProductID FAIL. Not initialized.",
                                                   Quillo::InApp::PurchaseFailureType::Unprocessable,
                                                   PurchaseFailureReason::Unknown);
    }
    PurchaseData result;
    try {
        // Given up when the game ends; the store may still complete the payment, and deliver it again.
        engine::Task<PurchaseData> purchase = engine::WithCancellation(
            _inAppManager->PurchaseProduct(productId), Get<engine::Lifetime>()->Token());
        result = co_await purchase;
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const Quillo::InApp::PurchaseFailException& error) {
        // A pending payment has not failed: "deferred_purchase" told it, and it arrives when it completes.
        if (error.Type() != Quillo::InApp::PurchaseFailureType::Deferred) {
            Track("purchase_error", {{"product_id", productId}, {"error", std::string(error.what())}});
        }
        throw;
    } catch (const std::exception& error) {
        Track("purchase_error", {{"product_id", productId}, {"error", std::string(error.what())}});
        throw;
    }
    // A result without a product is still returned to the caller, but it counts as no success:
    // TrackPurchaseSuccess returns at once for it.
    if (!result.product) {
        Track("purchase_response_empty_error", {{"product_id", productId}});
    }
    TrackPurchaseSuccess(result);
    co_return result;
}

// Sends two events per purchase: a general "success", then one for the kind. A subscription gives
// "success" and "subscription_success", anything else "success" and "in_app_success".
void InAppService::TrackPurchaseSuccess(const PurchaseData& purchaseData) {
    if (!purchaseData.product) {
        return;
    }
    auto analytics = Get<Analytics::IAnalyticsService>();
    const std::string orderId = ReceiptMember(*purchaseData.product, "orderId");
    Analytics::EventParameters full = {
        {"product_id", purchaseData.productId},
        {"order_id", orderId},
        {"session_count", std::to_string(game::Analytics::Utils::Session::GetSessionNumber())},
        {"placement", ""}};
    analytics->TrackEvent("purchase", "success", full);
    if (purchaseData.type == ProductType::Subscription) {
        analytics->TrackEvent(
            "purchase", "subscription_success",
            Analytics::EventParameters{{"product_id", purchaseData.productId}, {"order_id", orderId}});
    } else {
        analytics->TrackEvent("purchase", "in_app_success", full);
    }
    if (_isFirstPurchase) {
        // Lowered before the signal fires, so a handler that leads to another tracked purchase
        // does not fire it a second time.
        _isFirstPurchase = false;
        Get<engine::SignalBus>()->Fire(FirstPurchaseSignal{purchaseData});
    }
}

// The steps must keep their order: record the purchase, mark the transaction, write the saves, and
// only then tell the store. If the store heard first and the run ended before the write, the
// purchase would be gone from the store with no grant on disk.
bool InAppService::ConfirmPurchase(const PurchaseData& purchaseData) {
    if (!_storage || !_inAppManager) {
        engine::Log::Warning("InAppService: cannot confirm {0} before the store layer exists",
                             purchaseData.productId);
        return false;
    }
    // A purchase without a transaction id cannot be looked up, so it goes through all the steps
    // below each time.
    if (!purchaseData.transactionId.empty() && _storage->IsConfirmed(purchaseData.transactionId)) {
        return true;  // a restore of a transaction confirmed before: finished with the store already
    }
    // Consumables are not stored as owned; for them only the transaction is marked.
    if (!purchaseData.IsConsumable()) {
        _storage->Save(purchaseData);  // in the same write: the store then keeps no unconfirmed copy
    }
    _storage->MarkConfirmed(purchaseData.transactionId);
    // The grant and the record of its transaction reach the disk before the store forgets the purchase.
    Get<Saving::ISavingService>()->Save();
    const bool confirmed = _inAppManager->ConfirmPurchase(purchaseData);
    engine::Log::Info("InAppService: purchase of {0} confirmed{1}", purchaseData.productId,
                      confirmed ? "" : " in the saves; the store finishes it when it delivers it again");
    return confirmed;
}

engine::Task<bool> InAppService::RestorePurchases() {
    Get<Analytics::IAnalyticsService>()->TrackEvent("purchase", "restore");
    // The result is the growth of this counter during the call: 3 before and 5 after means two
    // found, so true. Restored consumables are not counted. False can mean either that nothing was
    // found or that the restore failed.
    const std::size_t before = _restoresReceived;
    try {
        if (!_inAppManager) {
            // Thrown inside the try, so a missing manager ends in the same log line and false
            // result as a failed restore.
            throw std::runtime_error("Restore FAIL. Not initialized.");
        }
        engine::Task<void> restore = _inAppManager->RestorePurchases();
        co_await restore;
    } catch (const std::exception& error) {
        engine::Log::Error("InAppService: restore failed: {0}", error.what());
        co_return false;
    }
    const std::size_t found = _restoresReceived - before;
    engine::Log::Info("InAppService: restore found {0} purchase(s)", found);
    co_return found > 0;
}

// Not a coroutine itself: without a manager it throws during the call, before there is a task to
// await.
engine::Task<void> InAppService::UpgradeSubscription(const std::string& oldProductId,
                                                     const std::string& newProductId) {
    if (!_inAppManager) {
        throw std::runtime_error("Upgrade subscription Android FAIL. Not initialized.");
    }
    return _inAppManager->UpgradeSubscription(oldProductId, newProductId);
}

// Null until Bootstrap has built the manager, so callers check the result before they read a
// receipt or a price.
vendors::billing::Product* InAppService::GetProductById(const std::string& productId) const {
    return _inAppManager ? _inAppManager->GetProductById(productId) : nullptr;
}

std::optional<std::string> InAppService::GetSafeProductPriceString(const std::string& productId) const {
    if (const vendors::billing::Product* product = GetProductById(productId)) {
        std::string text = product->Metadata.LocalizedPriceString;
        // Removes each "US" from the store's price, so "US$4.99" becomes "$4.99". The search goes
        // on from the same position because the rest of the text has moved down by two.
        for (std::size_t at = text.find("US"); at != std::string::npos; at = text.find("US", at)) {
            text.erase(at, 2);
        }
        return text;
    }
    // When the store does not supply the product, the catalogue's estimated price is used, or no
    // value if the catalogue lacks it too.
    return GetFakeProductPriceString(productId);
}

std::optional<std::string> InAppService::GetFakeProductPriceString(const std::string& productId) const {
    for (const auto& product : _products) {
        if (product.id == productId) {
            return product.estimatedPriceString;
        }
    }
    return std::nullopt;
}

bool InAppService::AnyPurchaseRestored() const {
    for (const auto& product : _products) {
        // Consumables are used up, so a receipt on one does not show that the player owns anything
        // lasting. The answer comes from the store's receipts, not from the list of restored
        // products.
        if (product.type == ProductType::Consumable) {
            continue;
        }
        const vendors::billing::Product* storeProduct = GetProductById(product.id);
        if (storeProduct && storeProduct->HasReceipt) {
            return true;
        }
    }
    return false;
}

// Decided by the catalogue first: an id that is not in it gives false without asking the store,
// and so does a consumable. For the rest, a receipt on the store's product counts as bought.
bool InAppService::IsProductPurchased(const std::string& productId) const {
    for (const auto& product : _products) {
        if (product.id == productId) {
            if (product.type == ProductType::Consumable) {
                return false;
            }
            const vendors::billing::Product* storeProduct = GetProductById(productId);
            return storeProduct && storeProduct->HasReceipt;
        }
    }
    return false;
}

}  // namespace game::Core::Services::InApp
