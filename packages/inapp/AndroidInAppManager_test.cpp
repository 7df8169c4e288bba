/*
 * Runs the Android purchase manager against a simulated store, with a fake clock, switchable
 * connectivity and an in-memory record storage. The fixture drives time by hand: a test builds a
 * store, then a manager, starts it, and runs frames until the work has settled. Building both
 * again over the same folder and storage plays a restart of the game. A recording listener and the
 * awaited outcome together show what was reported, to whom, and in which order relative to saving
 * the record.
 */
#include "packages/inapp/AndroidInAppManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "packages/inapp/PurchaseFailException.h"
#include "packages/inapp/Testing/StoreTestKit.h"
#include "vendors/billing/BillingSimulation.h"

namespace game::Quillo::InApp {
namespace {

using namespace Testing;
using vendors::billing::BillingSimulation;
using vendors::billing::ProductType;
using vendors::billing::PurchaseFailureReason;
using vendors::billing::PurchaseOutcome;

// One purchase signal, with the storage state at that moment; a look at the storage after the
// test's frames could not show the order.
struct Received {
    std::string productId;
    bool isRestore;
    bool storedWhenReceived;
};

class RecordingListener final : public IInAppManagerEventsListener {
public:
    // Optional: without a storage, purchases are recorded as not stored.
    const IPurchasesStorage* Storage = nullptr;
    int Initialized = 0;
    int InitializeFailed = 0;
    std::vector<Received> Purchases;
    std::vector<PurchaseFailureReason> Failures;
    std::vector<std::string> Deferred;

    void OnInitialized() override { ++Initialized; }
    void OnInitializeFailed(vendors::billing::InitializationFailureReason, const std::string&) override {
        ++InitializeFailed;
    }
    void OnProcessPurchase(const vendors::billing::PurchaseEventArgs&) override {}
    void OnPurchaseReceive(const PurchaseData& data, bool isRestore) override {
        Purchases.push_back({data.productId, isRestore, Storage && Storage->Has(data.productId)});
    }
    void OnPurchaseFailed(vendors::billing::Product*,
                          const vendors::billing::PurchaseFailureDescription& d) override {
        Failures.push_back(d.Reason);
    }
    void OnDeferredPurchase(vendors::billing::Product* product) override {
        // A null product is recorded as an empty id, so the event still counts.
        Deferred.push_back(product ? product->Definition.Id : "");
    }
};

// The outcome of one awaited purchase.
struct Outcome {
    // Stays false if the purchase never settles or fails with another exception type, so tests
    // check it before the other members.
    bool done = false;
    std::optional<PurchaseData> data;
    std::optional<PurchaseFailureType> type;
    std::string message;
    // What the listener had seen and the storage held when the caller resumed.
    std::size_t signalledBefore = 0;
    bool storedBefore = false;
};

class StoreLayerTest : public ::testing::Test {
protected:
    // The folder is named after the running test, which keeps the tests' simulated stores apart.
    // The clock starts at a fixed instant, so later times can be given as offsets from it.
    StoreLayerTest()
        : _folder(::testing::UnitTest::GetInstance()->current_test_info()->name()),
          _clockOverride(_clock),
          _scope(_scheduler) {
        _clock->SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'700'000'000'000));
    }

    // Work moves on only here, in steps of 0.1; three frames are enough for the simulated store's
    // usual answers.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _scheduler.RunFrame(0.1f);
        }
    }

    // The manager goes before the store it uses, and the old store goes before a new one opens the
    // same folder. Purchases kept there and the records in _storage survive this, as in a restart.
    BillingSimulation& Store(vendors::billing::BillingSimulationSettings settings = StoreCatalogue()) {
        _manager.reset();
        _store.reset();
        _store = std::make_unique<BillingSimulation>(std::move(settings), _folder.Path().string());
        return *_store;
    }

    // "missing" is configured here but the store does not offer it, which gives the unavailable
    // case. Call this after Store and after any change of _storage, because the manager and the
    // listener both take the current storage.
    AndroidInAppManager& Manager(const std::string& obfuscatedId = "account-profile") {
        _manager = std::make_unique<AndroidInAppManager>(
            "com.catgame.app",
            std::vector<ProductConfig>{{"gems", ProductType::Consumable},
                                       {"noads", ProductType::NonConsumable},
                                       {"vip", ProductType::Subscription},
                                       {"missing", ProductType::Consumable}},
            _storage, obfuscatedId, vendors::billing::ProrationMode::ImmediateAndChargeFullPrice,
            Checker(_http));
        // Cleared after the old manager is replaced, so nothing from the previous run is counted.
        _listener = RecordingListener{};
        _listener.Storage = _storage.get();
        _manager->AddEventsListener(&_listener);
        // Added twice on purpose: the counts in the tests hold only if the manager keeps one entry
        // per listener.
        _manager->AddEventsListener(&_listener);
        return *_manager;
    }

    // Starts the manager; the start's task stays in _started.
    void Start() {
        // Kept rather than awaited, so a test can also look at a start that does not complete.
        _started = _manager->Bootstrap(false);
        Frames(3);
    }

    // Notes the storage and the listener at the very moment the caller resumes. Arguments are held
    // by reference and must outlive the purchase.
    static engine::Task<> Await(engine::Task<PurchaseData> task, Outcome& out, RecordingListener& listener,
                                MemoryStorage& storage) {
        try {
            PurchaseData data = co_await task;
            out.data = data;
            out.storedBefore = storage.Has(data.productId);
        } catch (const PurchaseFailException& e) {
            out.type = e.Type();
            out.message = e.what();
        }
        out.signalledBefore = listener.Purchases.size();
        out.done = true;
    }

    // The coroutine writes into the local outcome, so the given frames must be enough for the
    // purchase to settle before this returns.
    Outcome Buy(const std::string& productId, int frames = 3) {
        Outcome out;
        Await(_manager->PurchaseProduct(productId), out, _listener, *_storage).Forget();
        Frames(frames);
        return out;
    }

    // Order matters: members are destroyed from the bottom up, so the manager goes before the
    // store, and the store before its folder. The clock and the scheduler likewise outlive the
    // override and the scope built on them.
    TempFolder _folder;
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    std::shared_ptr<SwitchableHttp> _http = std::make_shared<SwitchableHttp>();
    std::shared_ptr<MemoryStorage> _storage = std::make_shared<MemoryStorage>();
    std::unique_ptr<BillingSimulation> _store;
    std::unique_ptr<AndroidInAppManager> _manager;
    RecordingListener _listener;
    engine::Task<void> _started = engine::Task<void>::Completed();
};

// Three starts, each with its own store: a normal one, one without connectivity and one whose
// store stays silent. A completed start therefore does not prove that the store is ready;
// IsInitialized does.
TEST_F(StoreLayerTest, StartOnlineOfflineAndNeverAnswering) {
    Store();
    Manager();
    Start();
    EXPECT_TRUE(_started.IsCompletedSuccessfully());
    EXPECT_TRUE(_manager->IsInitialized());
    EXPECT_EQ(_listener.Initialized, 1) << "a listener added twice is told once";

    // Offline: the start completes at once, the store starts on the first report of connectivity.
    Store();
    // Switched off before the manager exists, so its start finds no connection.
    _http->Online = false;
    Manager();
    Start();
    EXPECT_TRUE(_started.IsCompletedSuccessfully());
    EXPECT_FALSE(_manager->IsInitialized());
    _http->Online = true;
    // The manager notices the connection by itself; no second start is made.
    Frames(60);
    EXPECT_TRUE(_manager->IsInitialized());

    // A store that never answers keeps the start waiting; the caller decides how long to wait.
    auto settings = StoreCatalogue();
    settings.Initialize = vendors::billing::InitializeOutcome::NeverAnswer;
    Store(settings);
    Manager();
    Start();
    Frames(100);
    EXPECT_FALSE(_started.IsCompleted());
    EXPECT_FALSE(_manager->IsInitialized());
}

// One row per way a purchase can end. A duplicate counts as bought when the product is durable and
// has no stored record, since the player owns it without having been given it; a consumable or an
// already recorded product fails.
TEST_F(StoreLayerTest, FailureTable) {
    struct Case {
        const char* name;
        std::string productId;
        PurchaseOutcome outcome;
        bool start;
        bool storedRecord;
        std::optional<PurchaseFailureType> failure;  // none: bought
        const char* message;
        bool signalled;
    };
    // Expected messages are matched as parts of the text. The empty one of the bought rows matches
    // too, because an empty string is found at position 0.
    const std::vector<Case> cases = {
        {"unknown id", "nothing", PurchaseOutcome::Succeed, true, false, PurchaseFailureType::Unprocessable,
         "Product Id: nothing not found", false},
        {"not started", "gems", PurchaseOutcome::Succeed, false, false, PurchaseFailureType::Unprocessable,
         "BuyProductID FAIL. Not initialized.", false},
        {"unavailable", "missing", PurchaseOutcome::Succeed, true, false, PurchaseFailureType::Unprocessable,
         "not available for purchase", false},
        {"cancelled", "gems", PurchaseOutcome::UserCancelled, true, false, PurchaseFailureType::Another,
         "PurchaseFailureReason: UserCancelled", false},
        {"duplicate consumable", "gems", PurchaseOutcome::DuplicateTransaction, true, false,
         PurchaseFailureType::Another, "DuplicateTransaction", false},
        {"duplicate non-consumable without record", "noads", PurchaseOutcome::DuplicateTransaction, true,
         false, std::nullopt, "", true},
        {"duplicate subscription without record", "vip", PurchaseOutcome::DuplicateTransaction, true, false,
         std::nullopt, "", true},
        {"duplicate non-consumable with record", "noads", PurchaseOutcome::DuplicateTransaction, true, true,
         PurchaseFailureType::Another, "DuplicateTransaction", false},
        {"pending", "gems", PurchaseOutcome::Pending, true, false, PurchaseFailureType::Deferred,
         "Payment pending", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = StoreCatalogue();
        settings.Purchase = c.outcome;
        settings.PendingCompletionSeconds = -1;
        Store(settings);
        // A fresh storage per row, so a record saved by a bought row cannot change a later one.
        _storage = std::make_shared<MemoryStorage>();
        if (c.storedRecord) {
            _storage->Save(PurchaseData{"", "old", c.productId, "{}", ProductType::NonConsumable, nullptr});
        }
        Manager();
        if (c.start) {
            Start();
        }
        // Drops whatever the start itself reported; only signals from the purchase below are
        // judged.
        _listener.Purchases.clear();
        const Outcome out = Buy(c.productId);
        ASSERT_TRUE(out.done);
        // Two empty optionals compare equal, which is how the bought rows pass.
        EXPECT_EQ(out.type, c.failure);
        EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
        EXPECT_EQ(!_listener.Purchases.empty(), c.signalled);
        EXPECT_FALSE(_manager->IsPurchaseInFlight(c.productId)) << "no entry is left behind";
        if (!c.failure) {
            EXPECT_FALSE(_listener.Purchases[0].isRestore) << "a caller was waiting";
            EXPECT_TRUE(_storage->Has(c.productId));
        }
    }
}

// A pending payment ends the caller's wait with Deferred and tells the listener. Its later
// completion has no waiting caller, so it arrives as a restore.
TEST_F(StoreLayerTest, PendingPaymentCompletesLaterAsARestore) {
    auto settings = StoreCatalogue();
    settings.Purchase = PurchaseOutcome::Pending;
    settings.PendingCompletionSeconds = -1;
    Store(settings);
    Manager();
    Start();
    const Outcome out = Buy("noads");
    EXPECT_EQ(out.type, PurchaseFailureType::Deferred);
    EXPECT_EQ(_listener.Deferred, std::vector<std::string>{"noads"});
    // Completed by hand, and signalled within this call, without another frame.
    _store->CompletePendingPurchases();
    ASSERT_EQ(_listener.Purchases.size(), 1u);
    EXPECT_TRUE(_listener.Purchases[0].isRestore) << "nobody awaits it any more";
}

// Purchases in flight are kept by product id. The refusal of the second must not remove the entry
// that the first still needs to receive its result.
TEST_F(StoreLayerTest, SecondPurchaseInFlightFailsAndTheFirstKeepsItsEntry) {
    Store();
    Manager();
    Start();
    Outcome first;
    Outcome second;
    Await(_manager->PurchaseProduct("noads"), first, _listener, *_storage).Forget();
    Await(_manager->PurchaseProduct("noads"), second, _listener, *_storage).Forget();
    // Checked before any frame runs: the refusal does not wait for the store.
    EXPECT_TRUE(second.done);
    EXPECT_EQ(second.type, PurchaseFailureType::Unprocessable);
    EXPECT_TRUE(_manager->IsPurchaseInFlight("noads"));
    Frames(3);
    ASSERT_TRUE(first.done);
    EXPECT_TRUE(first.data.has_value());
}

// Fixes the order of a successful purchase: the awaiting caller resumes, then the record is saved,
// then the listeners are told. Swapping the last two would let a listener look for a record that
// is not there yet.
TEST_F(StoreLayerTest, TheCallerResumesBeforeTheRecordIsStoredAndSignalled) {
    Store();
    Manager();
    Start();
    const Outcome out = Buy("noads");
    ASSERT_TRUE(out.data.has_value());
    EXPECT_EQ(out.signalledBefore, 0u);
    EXPECT_FALSE(out.storedBefore);
    EXPECT_FALSE(out.data->receiptString.empty());
    EXPECT_EQ(out.data->product, _manager->GetProductById("noads"));
    ASSERT_EQ(_listener.Purchases.size(), 1u);
    EXPECT_TRUE(_listener.Purchases[0].storedWhenReceived) << "stored before the listeners hear of it";

    // A consumable is never stored.
    Buy("gems");
    EXPECT_FALSE(_storage->Has("gems"));
}

// A bought consumable stays unconfirmed until ConfirmPurchase, so a game that stops before
// granting it is given it again at the next start, as a restore.
TEST_F(StoreLayerTest, PurchasesStayWithTheStoreUntilConfirmed) {
    Store();
    Manager();
    Start();
    const Outcome out = Buy("gems");
    ASSERT_TRUE(out.data.has_value());
    ASSERT_EQ(_store->OwnedPurchases().size(), 1u);
    EXPECT_FALSE(_store->OwnedPurchases()[0].Confirmed) << "nothing is finished before the grant";

    // A restart: the store hands the purchase again.
    Store();
    Manager();
    Start();
    ASSERT_EQ(_listener.Purchases.size(), 1u);
    EXPECT_EQ(_listener.Purchases[0].productId, "gems");
    EXPECT_TRUE(_listener.Purchases[0].isRestore);
    // Confirmed with the data from the first run. A confirmed consumable leaves the store's list,
    // so it can be neither delivered again nor granted twice.
    EXPECT_TRUE(_manager->ConfirmPurchase(*out.data));
    EXPECT_TRUE(_store->OwnedPurchases().empty());
}

// The storage's set of confirmed transactions decides here: a delivery whose transaction is in it
// is only finished with the store. Signalling it would grant the same purchase twice.
TEST_F(StoreLayerTest, AConfirmedTransactionDeliveredAgainIsFinishedNotSignalled) {
    Store();
    Manager();
    Start();
    const Outcome out = Buy("gems");
    ASSERT_TRUE(out.data.has_value());
    // The grant was saved with its transaction, but the store never heard of the confirmation.
    _storage->Confirmed.insert(out.data->transactionId);

    Store();
    Manager();
    Start();
    EXPECT_TRUE(_listener.Purchases.empty());
    EXPECT_TRUE(_store->OwnedPurchases().empty()) << "finished with the store";
}

// Stored records are not reported on their own word: they wait until the store has started, then
// those it still shows as owned are signalled as restores and the lapsed one is removed.
TEST_F(StoreLayerTest, StoredRecordsAreCheckedAgainstTheStartedStore) {
    Store();
    Manager();
    Start();
    Buy("noads");
    Buy("vip");
    const PurchaseData vip = _storage->Records.at("vip");
    // Both are confirmed first, so the signal expected later comes from the record check and not
    // from an unfinished delivery.
    for (const auto& id : {"noads", "vip"}) {
        _manager->ConfirmPurchase(_storage->Records.at(id));
    }
    // A week and a day later the subscription has lapsed.
    _clock->SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'700'000'000'000 + 8LL * 24 * 3600 * 1000));

    // Offline from the beginning of this run, which separates reading the records from the store's
    // start.
    _http->Online = false;
    Store();
    Manager();
    Start();
    EXPECT_TRUE(_listener.Purchases.empty()) << "records wait for the store";
    _http->Online = true;
    Frames(60);
    ASSERT_EQ(_listener.Purchases.size(), 1u);
    EXPECT_EQ(_listener.Purchases[0].productId, "noads");
    EXPECT_TRUE(_listener.Purchases[0].isRestore);
    EXPECT_FALSE(_storage->Has("vip")) << "the lapsed subscription is dropped";
    EXPECT_TRUE(_log.Contains("no longer shows vip as owned"));
}

// Within one run a durable product has two sources, its stored record and the store's delivery,
// yet gives one signal. An explicit restore overrides this and reports it again each time.
TEST_F(StoreLayerTest, ADurableProductIsSignalledOncePerRunExceptByARestoreAskedFor) {
    Store();
    Manager();
    Start();
    Buy("noads");  // stored, not confirmed: the store delivers it again at its next start

    Store();
    Manager();
    Start();
    ASSERT_EQ(_listener.Purchases.size(), 1u) << "the record and the store's delivery are one purchase";
    EXPECT_EQ(_listener.Purchases[0].productId, "noads");

    // The player asks: every durable the store shows is reported, before and after its confirmation.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "not confirmed");
        if (confirmed) {
            // Marked in the storage before the store is told, the state in which an ordinary
            // delivery would be finished silently; the restore must still report it.
            _storage->Confirmed.insert(_storage->Records.at("noads").transactionId);
            _manager->ConfirmPurchase(_storage->Records.at("noads"));
        }
        // Each round counts only the signals of its own restore.
        _listener.Purchases.clear();
        engine::Task<void> restore = _manager->RestorePurchases();
        Frames(3);
        EXPECT_TRUE(restore.IsCompletedSuccessfully());
        ASSERT_EQ(_listener.Purchases.size(), 1u);
        EXPECT_EQ(_listener.Purchases[0].productId, "noads");
        EXPECT_TRUE(_listener.Purchases[0].isRestore);
    }
    // Unlike a consumable, a non-consumable stays owned after its confirmation.
    EXPECT_TRUE(_store->OwnedPurchases().at(0).Confirmed);
}

// Covers both sides of the limit: 64 + 65 = 129 characters are accepted and split at 129 / 2 = 64,
// while 100 + 30 = 130 are refused.
TEST_F(StoreLayerTest, ObfuscatedIdSplitsInHalves) {
    Store();
    const std::string id129(129, 'x');
    Manager(std::string(64, 'a') + std::string(65, 'b'));
    EXPECT_EQ(_manager->ObfuscatedAccountId(), std::string(64, 'a'));
    EXPECT_EQ(_manager->ObfuscatedProfileId(), std::string(65, 'b'));
    Start();
    // Only after the start has the configuration reached the store; the getters above work from
    // construction on.
    EXPECT_EQ(_store->ObfuscatedAccountId(), std::string(64, 'a'));

    const std::string secret = std::string(100, 'z') + std::string(30, 'q');
    Manager(secret);
    // A refused id is dropped whole, not shortened to fit.
    EXPECT_TRUE(_manager->ObfuscatedAccountId().empty());
    EXPECT_TRUE(_log.Contains("Too long obfuscated id string (130 characters)"));
    EXPECT_FALSE(_log.Contains(secret)) << "the line gives the length, not the id";
}

}  // namespace
}  // namespace game::Quillo::InApp
