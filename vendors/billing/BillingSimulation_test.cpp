/*
 * Drives the simulated store as a game would and checks what reaches the listener and what the
 * store keeps. The fixture joins a temporary data folder, a fake clock and a frame loop run by
 * hand; Start opens a store over the folder and initialises purchasing, Buy starts a purchase, and
 * both run two frames so that the answer can arrive. Two times are in play: Frames moves the game
 * time that answers and pending payments wait for, while the fake clock sets purchase and expiry
 * times. A second Start acts as a restart, since the folder stays while store and listener are
 * replaced.
 */
#include "vendors/billing/BillingSimulation.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/async/TaskScheduler.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "engine/testing/TempDir.h"
#include "vendors/billing/Purchasing.h"
#include "vendors/billing/SubscriptionManager.h"

namespace vendors::billing {
namespace {

using Json = nlohmann::json;

// Game seconds per frame. It equals the default AnswerDelaySeconds, so the two frames run after a
// call leave room for one answer.
constexpr float FRAME = 0.1f;

// Records every call of the store.
class RecordingListener : public IStoreListener {
public:
    // Both pointers stay null until initialisation succeeds, which is how the tests tell that it
    // has not. The listener does not own what they point to.
    IStoreController* Controller = nullptr;
    IExtensionProvider* Extensions = nullptr;
    std::vector<std::pair<InitializationFailureReason, std::string>> InitFailures;
    std::vector<std::string> Processed;  // product ids, in order
    std::vector<PurchaseFailureDescription> Failures;
    // Complete confirms a purchase as it is delivered; Pending leaves it unconfirmed in the store
    // until ConfirmPendingPurchase is called.
    ProcessingResult Answer = ProcessingResult::Complete;
    bool ThrowOnProcess = false;

    void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) override {
        Controller = &controller;
        Extensions = &extensions;
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) override {
        InitFailures.emplace_back(reason, message);
    }
    // The id is recorded before the throw, so a delivery that ends in an exception still counts as
    // made.
    ProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
        Processed.push_back(e.PurchasedProduct->Definition.Id);
        if (ThrowOnProcess) {
            throw std::runtime_error("game fault");
        }
        return Answer;
    }
    void OnPurchaseFailed(Product*, const PurchaseFailureDescription& d) override { Failures.push_back(d); }
    // Failures are expected through the overload with the description; a call of this one fails
    // the running test.
    void OnPurchaseFailed(Product*, PurchaseFailureReason) override {
        ADD_FAILURE() << "legacy callback used";
    }

    // Needs a successful initialisation, as Controller is null before it. Products come from the
    // controller of the latest Start, so tests fetch them again after a restart.
    Product* Get(const std::string& id) const { return Controller->Products().WithId(id); }
};

// The initialisers follow the field order of CatalogueProduct, ending with currency, price in
// micros and period in seconds. The price is given twice and the two must agree: 990000 micros is
// the 0.99 of "$0.99".
BillingSimulationSettings Catalogue() {
    BillingSimulationSettings s;
    // Any value but 0 keeps the store from picking a random seed for its transaction ids.
    s.Seed = 7;
    s.Products = {
        {"gems_small", ProductType::Consumable, "Handful of gems", "", "$0.99", "USD", 990000, 0},
        {"no_ads", ProductType::NonConsumable, "No adverts", "", "$4.99", "USD", 4990000, 0},
        {"vip_week", ProductType::Subscription, "VIP week", "", "$2.99", "USD", 2990000, 7 * 24 * 3600.0},
        {"vip_month", ProductType::Subscription, "VIP month", "", "$9.99", "USD", 9990000, 30 * 24 * 3600.0},
    };
    return s;
}

// Registers the four products of Catalogue and one more, not_in_store, which the store does not
// sell, so that tests can see how such a product is reported.
ConfigurationBuilder Builder() {
    ConfigurationBuilder b;
    b.AddProduct("gems_small", ProductType::Consumable)
        .AddProduct("no_ads", ProductType::NonConsumable)
        .AddProduct("vip_week", ProductType::Subscription)
        .AddProduct("vip_month", ProductType::Subscription)
        .AddProduct("not_in_store", ProductType::Consumable);
    return b;
}

class BillingTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared below, so _tmp has to stay before
    // _folder, and _clock before _clockOverride. Tests work out expiry times from the starting
    // time set here.
    BillingTest() : _folder(_tmp.Path() / "data"), _clockOverride(_clock), _scope(_scheduler) {
        _clock->SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'700'000'000'000));
    }

    // Moves game time by count * 0.1 s, so 25 frames are 2.5 s. The fake clock does not move with
    // it: a purchase made after several frames still carries the starting time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _scheduler.RunFrame(FRAME);
        }
    }

    // A fresh store over the same data folder, as after a restart of the game.
    BillingSimulation& Start(BillingSimulationSettings settings = Catalogue()) {
        // The old store has to go first. Otherwise the new one would be built while the old one is
        // current, and would hold it as the previous store to restore.
        _store.reset();
        _store = std::make_unique<BillingSimulation>(std::move(settings), _folder.string());
        _listener = std::make_shared<RecordingListener>();
        // The builder is handed over here, so a test sets account ids or a deferred purchase
        // listener on _builder before it calls Start.
        Purchasing::Initialize(_listener, _builder);
        Frames(2);
        return *_store;
    }

    // Works after a Start that succeeded, since it goes through the controller. When it returns, a
    // purchase has been delivered, refused or, for a pending payment, announced.
    void Buy(const std::string& id) {
        _listener->Controller->InitiatePurchase(_listener->Get(id));
        Frames(2);
    }

    engine::testing::TempDir _tmp{"billing-test"};
    std::filesystem::path _folder;
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    ConfigurationBuilder _builder = Builder();
    // Declared after the clock, the scheduler and the builder, so it is destroyed before them.
    std::unique_ptr<BillingSimulation> _store;
    std::shared_ptr<RecordingListener> _listener;
};

// Does by hand what Start does, because the check that nothing has arrived yet must sit between
// the call and the first frame.
TEST_F(BillingTest, InitialisationAnswersLaterWithTheCatalogue) {
    _store = std::make_unique<BillingSimulation>(Catalogue(), _folder.string());
    _listener = std::make_shared<RecordingListener>();
    Purchasing::Initialize(_listener, _builder);
    EXPECT_EQ(_listener->Controller, nullptr) << "the store answers on a later frame";
    Frames(2);
    ASSERT_NE(_listener->Controller, nullptr);
    ASSERT_NE(_listener->Extensions, nullptr);
    EXPECT_TRUE(_store->IsInitialized());

    const Product* gems = _listener->Get("gems_small");
    ASSERT_NE(gems, nullptr);
    EXPECT_TRUE(gems->AvailableToPurchase);
    EXPECT_FALSE(gems->HasReceipt);
    EXPECT_EQ(gems->Definition.Type, ProductType::Consumable);
    EXPECT_EQ(gems->Metadata.LocalizedPriceString, "$0.99");
    EXPECT_EQ(gems->Metadata.IsoCurrencyCode, "USD");
    // The price in micros divided by a million: 990000 gives 0.99.
    EXPECT_DOUBLE_EQ(gems->Metadata.LocalizedPrice, 0.99);
    EXPECT_EQ(gems->Metadata.LocalizedTitle, "Handful of gems");

    const Product* unknown = _listener->Get("not_in_store");
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->AvailableToPurchase);
}

// Start brings a new listener for each reason, so one failure is expected in each pass and none is
// left over from the pass before.
TEST_F(BillingTest, InitialisationFailsWithTheConfiguredReason) {
    for (auto reason :
         {InitializationFailureReason::PurchasingUnavailable,
          InitializationFailureReason::NoProductsAvailable, InitializationFailureReason::AppNotKnown}) {
        SCOPED_TRACE(ToString(reason));
        auto settings = Catalogue();
        settings.Initialize = InitializeOutcome::Fail;
        settings.InitializeFailureReason = reason;
        settings.InitializeFailureMessage = "no billing";
        Start(settings);
        ASSERT_EQ(_listener->InitFailures.size(), 1u);
        EXPECT_EQ(_listener->InitFailures[0].first, reason);
        EXPECT_EQ(_listener->InitFailures[0].second, "no billing");
        EXPECT_EQ(_listener->Controller, nullptr);
    }
    EXPECT_EQ(static_cast<int>(InitializationFailureReason::AppNotKnown), 2);
}

// The first block has to come before any Start, as it relies on no store being current; its
// refusal arrives without a frame being run. An empty catalogue is refused too, although the
// configured outcome is still Succeed.
TEST_F(BillingTest, InitialisationWithoutStoreOrProductsOrAnswer) {
    {
        // No store on the device: refused at once.
        _listener = std::make_shared<RecordingListener>();
        Purchasing::Initialize(_listener, _builder);
        ASSERT_EQ(_listener->InitFailures.size(), 1u);
        EXPECT_EQ(_listener->InitFailures[0].first, InitializationFailureReason::PurchasingUnavailable);
    }
    {
        auto settings = Catalogue();
        settings.Products.clear();
        Start(settings);
        ASSERT_EQ(_listener->InitFailures.size(), 1u);
        EXPECT_EQ(_listener->InitFailures[0].first, InitializationFailureReason::NoProductsAvailable);
    }
    {
        auto settings = Catalogue();
        settings.Initialize = InitializeOutcome::NeverAnswer;
        Start(settings);
        // With the two frames of Start this makes 60.2 s of game time, against an answer delay of
        // 0.1 s.
        Frames(600);
        EXPECT_TRUE(_listener->InitFailures.empty());
        EXPECT_EQ(_listener->Controller, nullptr);
    }
}

TEST_F(BillingTest, APurchaseCarriesANestedReceiptWithOrderIdAndToken) {
    _builder.AndroidStore().SetObfuscatedAccountId("acct-half");
    _builder.AndroidStore().SetObfuscatedProfileId("prof-half");
    Start();
    Buy("no_ads");
    ASSERT_EQ(_listener->Processed, std::vector<std::string>{"no_ads"});
    const Product* p = _listener->Get("no_ads");
    EXPECT_TRUE(p->HasReceipt);

    // The receipt is JSON inside JSON: Payload is a string that has to be parsed again, and its
    // "json" member is a string that has to be parsed once more to reach the purchase itself.
    const Json receipt = Json::parse(p->Receipt);
    ASSERT_TRUE(receipt["Payload"].is_string());
    const Json payload = Json::parse(receipt["Payload"].get<std::string>());
    ASSERT_TRUE(payload["json"].is_string());
    const Json purchase = Json::parse(payload["json"].get<std::string>());
    EXPECT_EQ(purchase["productId"], "no_ads");
    EXPECT_EQ(purchase["packageName"], "com.catgame.app");
    EXPECT_EQ(purchase["obfuscatedAccountId"], "acct-half");
    EXPECT_EQ(purchase["obfuscatedProfileId"], "prof-half");
    EXPECT_EQ(purchase["purchaseTime"], 1'700'000'000'000);
    EXPECT_EQ(purchase["purchaseToken"], p->TransactionId);
    EXPECT_EQ(receipt["TransactionID"], p->TransactionId);
    // Searching backwards from position 0 can match at the start alone, so this checks the prefix.
    EXPECT_EQ(purchase["orderId"].get<std::string>().rfind("SIM.", 0), 0u);
    EXPECT_EQ(_store->ObfuscatedAccountId(), "acct-half");

    const auto owned = _store->OwnedPurchases();
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_TRUE(owned[0].Confirmed);
    EXPECT_EQ(owned[0].OrderId, purchase["orderId"]);
}

TEST_F(BillingTest, PurchaseOutcomesReachTheListenerWithTheStoreCodes) {
    struct Case {
        PurchaseOutcome Outcome;
        PurchaseFailureReason Configured;
        PurchaseFailureReason Reported;
        int Code;
    };
    // The configured reason counts for Fail: there Unknown stays Unknown (7) and PaymentDeclined
    // stays PaymentDeclined (5). A cancelled or duplicate purchase reports its own reason although
    // Unknown is configured. The last column pins the numbers of the enum.
    const Case cases[] = {
        {PurchaseOutcome::UserCancelled, PurchaseFailureReason::Unknown, PurchaseFailureReason::UserCancelled,
         4},
        {PurchaseOutcome::DuplicateTransaction, PurchaseFailureReason::Unknown,
         PurchaseFailureReason::DuplicateTransaction, 6},
        {PurchaseOutcome::Fail, PurchaseFailureReason::Unknown, PurchaseFailureReason::Unknown, 7},
        {PurchaseOutcome::Fail, PurchaseFailureReason::PaymentDeclined,
         PurchaseFailureReason::PaymentDeclined, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.Outcome));
        auto settings = Catalogue();
        settings.Purchase = c.Outcome;
        settings.FailureReason = c.Configured;
        // The cases share one data folder, so it is emptied to keep purchases stored in one case
        // out of the next.
        std::filesystem::remove_all(_folder);
        Start(settings);
        Buy("gems_small");
        EXPECT_TRUE(_listener->Processed.empty());
        ASSERT_EQ(_listener->Failures.size(), 1u);
        EXPECT_EQ(_listener->Failures[0].ProductId, "gems_small");
        EXPECT_EQ(_listener->Failures[0].Reason, c.Reported);
        EXPECT_EQ(static_cast<int>(_listener->Failures[0].Reason), c.Code);
        EXPECT_FALSE(_listener->Failures[0].Message.empty());
    }
}

TEST_F(BillingTest, ADuplicateTransactionLeavesTheProductWithItsReceipt) {
    auto settings = Catalogue();
    // The override makes the store treat no_ads as already owned: the purchase fails and
    // ProcessPurchase is not called, yet the product ends up with a receipt and the store lists it
    // as owned.
    settings.ProductOutcomes = {
        {"no_ads", PurchaseOutcome::DuplicateTransaction, PurchaseFailureReason::Unknown}};
    Start(settings);
    Buy("no_ads");
    ASSERT_EQ(_listener->Failures.size(), 1u);
    EXPECT_EQ(_listener->Failures[0].Reason, PurchaseFailureReason::DuplicateTransaction);
    EXPECT_TRUE(_listener->Get("no_ads")->HasReceipt);
    EXPECT_EQ(_store->OwnedPurchases().size(), 1u);

    // The default outcome still applies to other products.
    Buy("gems_small");
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"gems_small"});
}

TEST_F(BillingTest, BuyingAnOwnedProductAgainIsADuplicate) {
    Start();
    Buy("no_ads");
    // The default outcome is Succeed, but ownership comes first, so the second purchase fails and
    // is not delivered.
    Buy("no_ads");
    EXPECT_EQ(_listener->Processed.size(), 1u);
    ASSERT_EQ(_listener->Failures.size(), 1u);
    EXPECT_EQ(_listener->Failures[0].Reason, PurchaseFailureReason::DuplicateTransaction);

    // Consumables can be bought again and again; they are not kept once processed.
    Buy("gems_small");
    Buy("gems_small");
    EXPECT_EQ(_listener->Processed, (std::vector<std::string>{"no_ads", "gems_small", "gems_small"}));
    EXPECT_EQ(_store->OwnedPurchases().size(), 1u);
}

// The four purchases are started with no frame between them, so the first is still running when
// the others are asked for. The product missing from the store and the unregistered one get
// ProductUnavailable, not ExistingPurchasePending, even then.
TEST_F(BillingTest, PurchasesRefusedByTheStoreState) {
    Start();
    auto* controller = _listener->Controller;
    controller->InitiatePurchase(_listener->Get("gems_small"));
    controller->InitiatePurchase(_listener->Get("no_ads"));  // while the first one runs
    controller->InitiatePurchase(_listener->Get("not_in_store"));
    Product stranger;
    controller->InitiatePurchase(&stranger);
    Frames(2);
    ASSERT_EQ(_listener->Failures.size(), 3u);
    EXPECT_EQ(_listener->Failures[0].Reason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(_listener->Failures[1].Reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(_listener->Failures[2].Reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"gems_small"});
}

TEST_F(BillingTest, APendingPaymentIsAnnouncedAndCompletesLater) {
    auto settings = Catalogue();
    settings.Purchase = PurchaseOutcome::Pending;
    settings.PendingCompletionSeconds = 3;
    std::vector<std::string> deferred;
    _builder.AndroidStore().SetDeferredPurchaseListener(
        [&](Product* p) { deferred.push_back(p->Definition.Id); });
    Start(settings);
    Buy("no_ads");
    EXPECT_EQ(deferred, std::vector<std::string>{"no_ads"});
    EXPECT_TRUE(_listener->Processed.empty());
    EXPECT_TRUE(_listener->Failures.empty());
    EXPECT_EQ(_store->PendingPayments(), std::vector<std::string>{"no_ads"});

    // Buy has already run 0.2 s, so this reaches 2.7 s, short of the 3 s needed. The six frames
    // that follow reach 3.3 s, which also covers the answer delay.
    Frames(25);  // 2.5 s of game time
    EXPECT_TRUE(_listener->Processed.empty());
    Frames(6);
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"no_ads"});
    EXPECT_TRUE(_store->PendingPayments().empty());
    EXPECT_TRUE(_listener->Get("no_ads")->HasReceipt);
}

TEST_F(BillingTest, APendingPaymentCanBeCompletedByHand) {
    auto settings = Catalogue();
    settings.Purchase = PurchaseOutcome::Pending;
    settings.PendingCompletionSeconds = -1;
    Start(settings);
    Buy("gems_small");
    // 100 s of game time: a negative completion time means that waiting does not complete the
    // payment.
    Frames(1000);
    EXPECT_TRUE(_listener->Processed.empty());
    // Delivers during the call itself, so no frame is run before the check.
    _store->CompletePendingPurchases();
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"gems_small"});
}

TEST_F(BillingTest, OwnedProductsSurviveARestart) {
    Start();
    Buy("no_ads");
    Buy("gems_small");
    ASSERT_TRUE(std::filesystem::exists(_store->FilePath()));

    // Confirmed ownership comes back from the file as a receipt on the product, without a call of
    // ProcessPurchase. The consumable was confirmed on delivery and so was not kept.
    Start();
    EXPECT_TRUE(_listener->Processed.empty()) << "confirmed purchases are not delivered again";
    EXPECT_TRUE(_listener->Get("no_ads")->HasReceipt);
    EXPECT_FALSE(_listener->Get("gems_small")->HasReceipt);

    auto settings = Catalogue();
    settings.RedeliverOwnedOnInitialize = true;
    Start(settings);
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"no_ads"});
}

TEST_F(BillingTest, UnconfirmedPurchasesComeBackUntilConfirmed) {
    Start();
    // Has to follow Start, which replaces the listener. The listener of the next Start answers
    // Complete again.
    _listener->Answer = ProcessingResult::Pending;
    Buy("gems_small");
    EXPECT_EQ(_listener->Processed.size(), 1u);

    Start();  // the game did not confirm: the store delivers it again
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"gems_small"});
    _listener->Controller->ConfirmPendingPurchase(_listener->Get("gems_small"));
    EXPECT_TRUE(_store->OwnedPurchases().empty());

    Start();
    EXPECT_TRUE(_listener->Processed.empty());
}

// An exception from the game is caught and logged, and the purchase is treated like one answered
// with Pending: even a consumable stays in the store, unconfirmed.
TEST_F(BillingTest, AThrowingListenerLeavesThePurchaseUnconfirmed) {
    Start();
    _listener->ThrowOnProcess = true;
    Buy("gems_small");
    EXPECT_TRUE(_log.Contains("game fault"));
    ASSERT_EQ(_store->OwnedPurchases().size(), 1u);
    EXPECT_FALSE(_store->OwnedPurchases()[0].Confirmed);
}

TEST_F(BillingTest, ASubscriptionExpiresAfterItsPeriod) {
    Start();
    Buy("vip_week");
    ASSERT_EQ(_store->OwnedPurchases().size(), 1u);
    EXPECT_EQ(_store->OwnedPurchases()[0].ExpiryTimeMs, 1'700'000'000'000 + 7LL * 24 * 3600 * 1000);

    // One second before the end of the 604800 s period. The two seconds added later lead to one
    // second past it, where the subscription is dropped.
    _clock->AdvanceSeconds(7 * 24 * 3600 - 1);
    Start();
    EXPECT_TRUE(_listener->Get("vip_week")->HasReceipt);

    _clock->AdvanceSeconds(2);
    Start();
    EXPECT_FALSE(_listener->Get("vip_week")->HasReceipt);
    EXPECT_TRUE(_store->OwnedPurchases().empty());
    Buy("vip_week");  // can be bought again
    EXPECT_EQ(_listener->Processed, std::vector<std::string>{"vip_week"});
}

TEST_F(BillingTest, RestoreDeliversOwnedPurchasesThenAnswers) {
    Start();
    Buy("no_ads");
    Buy("vip_week");
    Buy("gems_small");
    // Restarting gives an empty Processed list, so what is recorded next comes from the restore.
    Start();

    std::vector<std::string> order;
    _listener->Extensions->AndroidStore().RestoreTransactions(
        [&](bool ok, std::string error) { order.push_back(ok ? "done" : "failed: " + error); });
    Frames(2);
    EXPECT_EQ(_listener->Processed, (std::vector<std::string>{"no_ads", "vip_week"}));
    EXPECT_EQ(order, std::vector<std::string>{"done"});

    // A failed restore delivers nothing, even though the same two purchases are still owned, and
    // passes RestoreError on unchanged.
    auto settings = Catalogue();
    settings.RestoreSucceeds = false;
    settings.RestoreError = "service disconnected";
    Start(settings);
    order.clear();
    _listener->Extensions->AndroidStore().RestoreTransactions(
        [&](bool ok, std::string error) { order.push_back(ok ? "done" : "failed: " + error); });
    Frames(2);
    EXPECT_TRUE(_listener->Processed.empty());
    EXPECT_EQ(order, std::vector<std::string>{"failed: service disconnected"});
}

TEST_F(BillingTest, ASubscriptionUpgradeReplacesTheOldOne) {
    Start();
    Buy("vip_week");
    Product* week = _listener->Get("vip_week");
    Product* month = _listener->Get("vip_month");

    auto& extensions = _listener->Extensions->AndroidStore();
    // The new product comes first and the old one second, whereas the handler receives the old id
    // first. The handler is what asks the store for the change; its purchase then arrives through
    // ProcessPurchase like any other.
    SubscriptionManager::UpdateSubscription(
        month, week, [&](const std::string& oldId, const std::string& newId) {
            extensions.UpgradeDowngradeSubscription(oldId, newId, ProrationMode::ImmediateAndChargeFullPrice);
        });
    Frames(2);
    EXPECT_EQ(_listener->Processed, (std::vector<std::string>{"vip_week", "vip_month"}));
    ASSERT_EQ(_store->SubscriptionChanges().size(), 1u);
    EXPECT_EQ(_store->SubscriptionChanges()[0].OldProductId, "vip_week");
    EXPECT_EQ(static_cast<int>(_store->SubscriptionChanges()[0].Mode), 5);
    // Both products were fetched before the change and are updated in place, so the old pointers
    // show the new receipts.
    EXPECT_FALSE(week->HasReceipt);
    EXPECT_TRUE(month->HasReceipt);
    ASSERT_EQ(_store->OwnedPurchases().size(), 1u);
    EXPECT_EQ(_store->OwnedPurchases()[0].ProductId, "vip_month");
}

// Nothing is bought here, so vip_week has no receipt, which is enough to refuse the first call. A
// refused call throws before it reaches the handler, hence the count of 0.
TEST_F(BillingTest, TheSubscriptionRoutineChecksItsProducts) {
    Start();
    Product* week = _listener->Get("vip_week");
    Product* month = _listener->Get("vip_month");
    Product* gems = _listener->Get("gems_small");
    int calls = 0;
    auto handler = [&](const std::string&, const std::string&) { ++calls; };
    EXPECT_THROW(SubscriptionManager::UpdateSubscription(month, week, handler),
                 std::invalid_argument);  // not owned
    EXPECT_THROW(SubscriptionManager::UpdateSubscription(gems, week, handler), std::invalid_argument);
    EXPECT_THROW(SubscriptionManager::UpdateSubscription(nullptr, week, handler), std::invalid_argument);
    EXPECT_EQ(calls, 0);
}

TEST_F(BillingTest, AnUnreadableStoreFileStartsEmptyWithAnError) {
    // The stream does not create folders, and the store has not made this one yet. The temporary
    // stream closes at the end of its statement, so the text is on disk before Start reads it.
    std::filesystem::create_directories(_folder);
    std::ofstream(_folder / "billing-simulation.json") << "{not json";
    Start();
    EXPECT_TRUE(_store->OwnedPurchases().empty());
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1u);
    // The damaged file does not stop the store from saving: this purchase is written out and read
    // back by the next Start.
    Buy("no_ads");
    Start();
    EXPECT_TRUE(_listener->Get("no_ads")->HasReceipt);
}

}  // namespace
}  // namespace vendors::billing
