/*
 * Drives the offers service through a real container, signal bus and currency service, with fakes
 * for the store, adverts, remote config and offer presentation. The fixture loads one small
 * catalogue, and each test then receives offers or fires purchase signals and compares balances,
 * stock and the list of confirmed transactions. Store purchases stay open until a test sets their
 * result or exception, which lets it choose whether the signal or the awaited answer comes first.
 * Running a scheduler frame lets the suspended grants finish before the checks.
 */
#include "game/Monetisation/OffersSystem/OffersService.h"

#include <gtest/gtest.h>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Currency/CurrencyService.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/Ads/AdsMonetizationService.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/OffersStack_test.h"
#include "game/Monetisation/OffersSystem/SubscriptionService.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/inapp/PurchaseFailException.h"

namespace game::OffersSystem {
namespace {

using Core::Currency::CurrencyType;
using Core::Services::InApp::PurchaseReceiveSignal;
using Quillo::InApp::PurchaseData;
using Quillo::InApp::PurchaseFailureType;

using Testing::FakeInApp;
using Testing::FakePresenting;

// The expectations below follow from these values. A purchase of "pack" gives 100 + 7 = 107 hard
// and 5 soft currency, and only the 5 is a Once feature. The text "100" is accepted as a number,
// while "lots" makes "broken" unreadable. "mega" pairs Once items, which need a stock, with 3 hard
// currency granted on each restore.
const char* CATALOGUE = R"([
    {"id": "free", "type": 2, "features": [{"type": 0, "Value": 250}]},
    {"id": "pack", "productId": "gems.pack", "type": 0, "features": [
        {"type": 1, "Value": "100", "isRestorable": false},
        {"type": 0, "Value": 5, "isRestorable": true, "restorationType": 1},
        {"type": 1, "Value": 7, "isRestorable": true, "restorationType": 0}]},
    {"id": "broken", "productId": "gems.broken", "type": 0, "features": [{"type": 1, "Value": "lots"}]},
    {"id": "coins", "productId": "hard.pack", "type": 4, "features": [{"type": 0, "Value": 500}]},
    {"id": "unpriced", "productId": "nowhere", "type": 4, "features": [{"type": 0, "Value": 500}]},
    {"id": "vip", "productId": "vip.week", "type": 3, "features": [{"type": 2, "isRestorable": true}]},
    {"id": "mega", "productId": "mega.pack", "type": 0, "features": [
        {"type": 4, "Value": ["Bun", "Bun"], "isRestorable": true, "restorationType": 1},
        {"type": 1, "Value": 3, "isRestorable": true, "restorationType": 0}]}
])";

enum class Bread { Bun = 0, Loaf = 1 };
ENGINE_ENUM_NAMES(Bread, Bun, Loaf);

// Counts only the buns it is given; a Loaf is accepted and leaves the count alone. "mega" lists
// Bun twice, so one full grant adds 2.
class BreadStock final : public Features::EnumOfferItemStock<Bread> {
public:
    int Buns = 0;

protected:
    void GrantItem(Bread item) override { Buns += item == Bread::Bun ? 1 : 0; }
};

class OffersServiceTest : public ::testing::Test {
protected:
    OffersServiceTest() : _scope(_scheduler) {
        // The catalogue has to be in place before the bootstrapped signal at the end of this
        // constructor, since that is when the service reads it.
        _remote->Values = {{"offer", CATALOGUE}, {"bannerEnabled", "false"}};
        _container.Install<engine::SignalBusInstaller>();
        _container.DeclareSignal<Core::Signals::AppBootstrappedSignal>();
        _container.DeclareSignal<Core::Signals::ProductsRestoredSignal>();
        _container.DeclareSignal<Core::Signals::AppStateChangeSignal>();
        _container.DeclareSignal<PurchaseReceiveSignal>();
        _container.BindInstance(_prefs);
        _container.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(_remote);
        _container.BindInstance<Core::Services::InApp::IInAppService>(_inApp);
        _container.BindInstance<IOfferPresentingService>(_presenting);
        _container.BindInstance<Core::Services::Ads::IAdsAdapter>(_adapter);
        _container.BindInstance<Core::Services::Analytics::IAnalyticsService>(
            std::make_shared<Core::Services::Ads::Testing::FakeAnalytics>());
        Testing::BindOffersStack(_container, _granter);
        _container.Start();
        engine::Task<void> saving = _container.Resolve<Core::Services::Saving::ISavingService>()->Bootstrap();
        _bus = _container.Resolve<engine::SignalBus>();
        _offers = _container.Resolve<OffersService>();
        _currency = _container.Resolve<Core::Currency::ICurrencyService>();
        // Fired last, once everything is resolved: until then the service ignores purchase signals
        // and its catalogue is empty.
        _bus->Fire(Core::Signals::AppBootstrappedSignal{});
    }
    // Disposed in the body, while the fixture's members are all still alive, so the service can
    // unsubscribe from the bus and the granter.
    ~OffersServiceTest() override { _container.Dispose(); }

    engine::Task<bool> Receive(const std::string& id, bool force = false) {
        return _offers->TryReceiveOffer(id, force);
    }
    int Soft() const { return _currency->GetCurrencyAmount(CurrencyType::SOFT); }
    int Hard() const { return _currency->GetCurrencyAmount(CurrencyType::HARD); }
    // Pass a new transaction id for each separate purchase: the service grants a transaction once
    // in a run, so a second call with the default "t" would grant nothing.
    void Signal(const std::string& productId, bool restore, const std::string& transaction = "t") {
        _bus->Fire(
            PurchaseReceiveSignal{PurchaseData{"", transaction, productId, "{}", {}, nullptr}, restore});
        _scheduler.RunFrame(0.1f);
    }

    // Declaration order matters here: the scope is built from the scheduler, and the preferences
    // take their path from the temporary directory.
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<Core::Services::Ads::Testing::FakeRemoteConfig> _remote =
        std::make_shared<Core::Services::Ads::Testing::FakeRemoteConfig>();
    std::shared_ptr<FakeInApp> _inApp = std::make_shared<FakeInApp>();
    std::shared_ptr<FakePresenting> _presenting = std::make_shared<FakePresenting>();
    std::shared_ptr<Features::OfferItemsGranter> _granter = std::make_shared<Features::OfferItemsGranter>();
    std::shared_ptr<Core::Services::Ads::Testing::FakeAdapter> _adapter =
        std::make_shared<Core::Services::Ads::Testing::FakeAdapter>();
    engine::DiContainer _container;
    std::shared_ptr<engine::SignalBus> _bus;
    std::shared_ptr<OffersService> _offers;
    std::shared_ptr<Core::Currency::ICurrencyService> _currency;
};

TEST_F(OffersServiceTest, FreeOffersGrantAndNotifyEveryTime) {
    int notified = 0;
    auto subscription =
        _offers->OfferReceiveObservable().AsObservable().Subscribe([&](const Offer&) { ++notified; });
    const int before = Soft();
    for (int i = 0; i < 2; ++i) {
        engine::Task<bool> received = Receive("free");
        // No frame is run: the free path finishes within the call itself.
        ASSERT_TRUE(received.IsCompleted());
        EXPECT_TRUE(received.Result());
    }
    // Two grants of 250 each.
    EXPECT_EQ(Soft(), before + 500);
    EXPECT_EQ(notified, 3) << "the start value, then each offer, equal or not";
    // Forcing skips the payment, not the lookup, so an unknown id is still answered false.
    engine::Task<bool> unknown = Receive("nothing", true);
    EXPECT_FALSE(unknown.Result());
    EXPECT_TRUE(_log.Contains("Offer nothing not found"));
}

TEST_F(OffersServiceTest, TheAwaitedPurchaseIsGrantedOnceWhicheverComesFirst) {
    // With the signal first, the product is still in flight and the signal is ignored. With the
    // await first, the signal meets a product in flight or a transaction already noted. Either way
    // the grant comes from the awaited purchase alone.
    for (const bool signalFirst : {true, false}) {
        SCOPED_TRACE(signalFirst ? "signal first" : "await first");
        _inApp->Confirmed.clear();
        const int before = Hard();
        // The second round uses "tx1" again and still grants, because StorePath notes the
        // transaction without checking whether it was known.
        engine::Task<bool> received = Receive("pack");
        ASSERT_EQ(_inApp->Bought.back(), "gems.pack");
        if (signalFirst) {
            Signal("gems.pack", false, "tx1");
        }
        _inApp->Purchase->SetResult(PurchaseData{"", "tx1", "gems.pack", "{}", {}, nullptr});
        if (!signalFirst) {
            Signal("gems.pack", false, "tx1");
        }
        _scheduler.RunFrame(0.1f);
        ASSERT_TRUE(received.IsCompleted());
        EXPECT_TRUE(received.Result());
        EXPECT_EQ(Hard(), before + 107);
        EXPECT_EQ(_inApp->Confirmed, std::vector<std::string>{"tx1"}) << "confirmed once, after the grant";
    }
}

TEST_F(OffersServiceTest, OnceEachAndNotRestorableOverPurchasesAndRestores) {
    const int soft = Soft();
    const int hard = Hard();
    Signal("gems.pack", true, "r1");  // first met on a restore: the Once feature too, and flagged
    EXPECT_EQ(Soft(), soft + 5);
    EXPECT_EQ(Hard(), hard + 107);
    // The 5 soft is held back by the flag that "r1" set, while the 100 that is not restorable and
    // the 7 come again: 107 + 107 = 214.
    Signal("gems.pack", true, "r2");  // later restores skip it
    EXPECT_EQ(Soft(), soft + 5);
    EXPECT_EQ(Hard(), hard + 214);
    engine::Task<bool> bought = Receive("pack");  // a purchase grants it again
    _inApp->Purchase->SetResult(PurchaseData{"", "p1", "gems.pack", "{}", {}, nullptr});
    _scheduler.RunFrame(0.1f);
    EXPECT_EQ(Soft(), soft + 10);
    EXPECT_EQ(_inApp->Confirmed, (std::vector<std::string>{"r1", "r2", "p1"}));

    // A plain purchase signal nobody is waiting for and no pending entry grants nothing, stays unconfirmed.
    Signal("gems.pack", false, "stray");
    // The pending entry of "pack" was deleted when "p1" succeeded, so the stray signal finds
    // neither an entry nor a restore to grant from.
    EXPECT_EQ(_inApp->Confirmed.size(), 3u);
}

TEST_F(OffersServiceTest, OnlyAPendingPaymentKeepsItsOfferForLater) {
    struct Case {
        PurchaseFailureType failure;
        bool grantedLater;
    };
    // The order of the cases counts. The first grants nothing and so leaves "late" unmarked for
    // the second; the other way round, "late" would already be known and the refusal would prove
    // nothing about the pending entry.
    for (const Case& c :
         {Case{PurchaseFailureType::Another, false}, Case{PurchaseFailureType::Deferred, true}}) {
        SCOPED_TRACE(ToString(c.failure));
        const int hard = Hard();
        engine::Task<bool> received = Receive("pack");
        _inApp->Purchase->SetException(std::make_exception_ptr(Quillo::InApp::PurchaseFailException(
            "no", c.failure, vendors::billing::PurchaseFailureReason::Unknown)));
        _scheduler.RunFrame(0.1f);
        EXPECT_FALSE(received.Result());
        EXPECT_EQ(Hard(), hard);
        // The payment arrives later (this run or the next) as a plain purchase.
        _inApp->Tracked.clear();
        // Not a restore, so only a pending entry can make it grant: the Deferred failure kept one,
        // the other failure deleted it.
        Signal("gems.pack", false, "late");
        EXPECT_EQ(Hard() > hard, c.grantedLater);
        EXPECT_EQ(_inApp->Tracked.size(), c.grantedLater ? 1u : 0u) << "reported as a success when granted";
    }
}

TEST_F(OffersServiceTest, OffersThatCannotBeGrantedAreRefusedBeforeAnyPayment) {
    const int hard = Hard();
    // The appliers are built before the payment path is chosen, so the unreadable "lots" stops the
    // offer before the store is asked.
    engine::Task<bool> broken = Receive("broken");
    EXPECT_FALSE(broken.Result());
    EXPECT_EQ(_inApp->Bought.size(), 0u) << "nothing is paid";
    EXPECT_TRUE(_log.Contains("does not read"));

    engine::Task<bool> unpriced = Receive("unpriced");
    EXPECT_FALSE(unpriced.Result()) << "never free by mistake";
    _currency->AddCurrency(CurrencyType::HARD, 40);
    const int soft = Soft();
    engine::Task<bool> coins = Receive("coins");
    EXPECT_TRUE(coins.Result());
    // The price is 30: 40 added less 30 leaves 10 above the start. The second try finds too little
    // and takes nothing.
    EXPECT_EQ(Hard(), hard + 10);
    EXPECT_EQ(Soft(), soft + 500);
    engine::Task<bool> shortOfGems = Receive("coins");
    EXPECT_FALSE(shortOfGems.Result());
    EXPECT_EQ(Hard(), hard + 10);
}

TEST_F(OffersServiceTest, StartUpRestoresAreGrantedOncePerProduct) {
    const int hard = Hard();
    Signal("gems.pack", true, "r1");  // released restore of a Product offer
    // "gems.pack" was noted as granted by the signal above, so the pass skips it. "vip.week" is
    // new in this run and is granted and confirmed with the transaction of its record, "v1".
    _inApp->Restored = {"gems.pack", "vip.week"};
    _inApp->Released = {PurchaseData{"", "r1", "gems.pack", "{}", {}, nullptr},
                        PurchaseData{"", "v1", "vip.week", "{}", {}, nullptr}};
    _bus->Fire(Core::Signals::ProductsRestoredSignal{});
    _scheduler.RunFrame(0.1f);
    EXPECT_EQ(Hard(), hard + 107) << "the second pass skips what the first granted";
    EXPECT_TRUE(_container.Resolve<ISubscriptionService>()->SubscriptionStateObservable().Value());
    EXPECT_EQ(_inApp->Confirmed, (std::vector<std::string>{"r1", "v1"}));
    EXPECT_EQ(_presenting->Asked, std::vector<std::string>{"StartSession"});
}

TEST_F(OffersServiceTest, ItemOffersWaitForTheSceneStocks) {
    BreadStock stock;
    const int hard = Hard();
    // A direct request is refused outright and not queued; only grants that go through
    // GrantAndConfirm wait for a stock.
    engine::Task<bool> early = Receive("mega");
    EXPECT_FALSE(early.Result()) << "no stock in play: refused";
    EXPECT_TRUE(_inApp->Bought.empty()) << "before any payment";

    // A restore met before the scene is up waits, unconfirmed, for the stock.
    Signal("mega.pack", true, "r1");
    EXPECT_EQ(Hard(), hard);
    EXPECT_TRUE(_inApp->Confirmed.empty());
    // Registering the stock is what retries the waiting restore: 2 buns and 3 hard currency are
    // granted, and only then is "r1" confirmed.
    _granter->Register(Features::OfferItemKind::Food, stock);
    _scheduler.RunFrame(0.1f);
    EXPECT_EQ(stock.Buns, 2);
    EXPECT_EQ(Hard(), hard + 3);
    EXPECT_EQ(_inApp->Confirmed, std::vector<std::string>{"r1"});

    // Its Once items already given, a later restore needs no stock for what it grants again.
    _granter->Unregister(Features::OfferItemKind::Food, stock);
    // The items are flagged by now, so no applier is made for them and the absent stock does not
    // matter; only the 3 hard currency comes again.
    Signal("mega.pack", true, "r2");
    EXPECT_EQ(Hard(), hard + 6);
    EXPECT_EQ(_inApp->Confirmed, (std::vector<std::string>{"r1", "r2"}));

    // Nothing is waiting this time, so registering alone grants nothing. The purchase needs the
    // stock because it gives the Once items whatever their flag says: 2 + 2 = 4 buns.
    _granter->Register(Features::OfferItemKind::Food, stock);
    engine::Task<bool> bought = Receive("mega");
    _inApp->Purchase->SetResult(PurchaseData{"", "p1", "mega.pack", "{}", {}, nullptr});
    _scheduler.RunFrame(0.1f);
    EXPECT_TRUE(bought.Result());
    EXPECT_EQ(stock.Buns, 4) << "a purchase grants the Once items again";
    // The stock is a local of this test while the granter belongs to the fixture, so it is taken
    // out before it goes out of scope.
    _granter->Unregister(Features::OfferItemKind::Food, stock);
}

}  // namespace
}  // namespace game::OffersSystem
