// Store purchases end to end: the simulated store, the store layer, the in-app service and the offers
// service over real saves, run after run on one device, for each order in which the store's events come.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/InApp/InAppService.h"
#include "game/Core/Services/InApp/InAppServiceInstaller.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackService.h"
#include "game/Monetisation/OffersSystem/OffersStack_test.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/inapp/Testing/StoreTestKit.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "vendors/billing/BillingSimulation.h"
#include "vendors/device/DeviceFacts.h"

namespace game::OffersSystem {
namespace {

using Core::Currency::CurrencyType;
using Core::Services::InApp::InAppService;
using vendors::billing::BillingSimulationSettings;
using vendors::billing::ProductType;
using vendors::billing::PurchaseOutcome;

// The ids tie three tables together: they are the products that Store() sells, and each offer in
// OFFERS names one of them as its productId.
const char* PRODUCTS = R"([{"id": "gems", "type": 0, "estimatedPriceString": "$0.99"},
                           {"id": "mega", "type": 1, "estimatedPriceString": "$9.99"},
                           {"id": "vip", "type": 2, "estimatedPriceString": "$3.99"}])";

// The amounts return in the expected balances of the cases: gemsPack gives 100 hard, and megaPack
// gives 1000 soft and 50 hard. vipWeekly carries no amount and shows only in the subscription
// state.
const char* OFFERS = R"([
    {"id": "gemsPack", "productId": "gems", "type": 0, "features": [{"type": 1, "Value": 100}]},
    {"id": "megaPack", "productId": "mega", "type": 0, "features": [
        {"type": 0, "Value": 1000, "isRestorable": true, "restorationType": 1},
        {"type": 1, "Value": 50, "isRestorable": true, "restorationType": 1}]},
    {"id": "vipWeekly", "productId": "vip", "type": 3, "features": [{"type": 2, "isRestorable": true}]}
])";

// The answer delay of 0.1 s equals one frame of Device::Frames, so a few frames are enough for a
// reply. A pending payment takes 2 s, which is 20 frames, and a test has to run longer than that
// to see it complete.
BillingSimulationSettings Store(PurchaseOutcome outcome = PurchaseOutcome::Succeed) {
    BillingSimulationSettings s;
    s.Seed = 7;
    s.AnswerDelaySeconds = 0.1f;
    s.Purchase = outcome;
    s.PendingCompletionSeconds = 2;
    // A price stands here both as text and in millionths, so $0.99 is 990000. The subscription's
    // last value is one week in seconds.
    s.Products = {{"gems", ProductType::Consumable, "Gems", "", "$0.99", "USD", 990000, 0},
                  {"mega", ProductType::NonConsumable, "Mega pack", "", "$9.99", "USD", 9990000, 0},
                  {"vip", ProductType::Subscription, "VIP", "", "$3.99", "USD", 3990000, 7 * 24 * 3600.0}};
    return s;
}

// One run of the game over a data folder, with the store of the device.
class GameRun {
public:
    // The reporter set below keeps a reference to `reported`, so that list must outlive the run.
    GameRun(const std::filesystem::path& folder, std::shared_ptr<Quillo::InApp::Testing::SwitchableHttp> http,
            std::vector<std::string>& reported)
        : _prefs(std::make_shared<engine::Preferences>(folder)) {
        // The remote values are in place before anything is bound, so services find the products
        // and offers as soon as they ask.
        _remote->Values = {{"products", PRODUCTS}, {"offer", OFFERS}, {"bannerEnabled", "false"}};
        _container.Install<engine::SignalBusInstaller>();
        _container.DeclareSignal<Core::Signals::AppBootstrappedSignal>();
        _container.DeclareSignal<Core::Signals::ProductsRestoredSignal>();
        _container.DeclareSignal<Core::Signals::AppStateChangeSignal>();
        _container.BindInstance(_prefs);
        _container.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(_remote);
        _container.BindInstance<Core::Services::Analytics::IAnalyticsService>(Analytics);
        _container.BindInstance<Core::Services::Ads::IAdsAdapter>(
            std::make_shared<Core::Services::Ads::Testing::FakeAdapter>());
        _container.BindInstance<IOfferPresentingService>(std::make_shared<Testing::FakePresenting>());
        _container.Install<Core::Services::InApp::InAppServiceInstaller>();
        Testing::BindOffersStack(_container, std::make_shared<Features::OfferItemsGranter>());
        _container.BindInterfacesAndSelfTo<MegaPack::MegaPackService, MegaPack::IMegaPackService>()
            .AsSingle();
        // Started only after the bindings are complete; the services below are resolved from the
        // started container.
        _container.Start();
        InApp = _container.Resolve<InAppService>();
        // The checker and the reporter are set before StartUp calls Bootstrap, so purchases that
        // the store hands over during the start-up are reported as well.
        InApp->SetNetworkStatusChecker(Quillo::InApp::Testing::Checker(std::move(http)));
        InApp->SetTransactionReporter(
            [&reported](const vendors::billing::Product& p) { reported.push_back(p.TransactionId); });
        Offers = _container.Resolve<IOffersService>();
    }
    // A run that ends as the player leaves: focus lost (everything saved), then quit.
    void Leave() {
        _container.Resolve<engine::SignalBus>()->Fire(Core::Signals::AppStateChangeSignal(false));
        _container.Dispose();
    }
    // A run killed: nothing more reaches the disk.
    void Kill() { _container.Dispose(); }

    // The start-up: saves, then the store (at most its 10 s wait), then the end of the start-up.
    void StartUp(engine::Runtime& runtime) {
        engine::Task<void> saving = _container.Resolve<Core::Services::Saving::ISavingService>()->Bootstrap();
        engine::Task<void> inApp = InApp->Bootstrap();
        // Runs at least 20 frames (2 s), even when the store answers at once, so that other
        // start-up work can settle. After that it goes on only while the in-app task is
        // unfinished, up to 200 frames (20 s), so a store that never answers cannot hang the test.
        for (int i = 0; i < 20 || (!inApp.IsCompleted() && i < 200); ++i) {
            runtime.Frame(0.1f);
        }
        _container.Resolve<engine::SignalBus>()->Fire(Core::Signals::AppBootstrappedSignal{});
    }
    int Balance(CurrencyType type) {
        return _container.Resolve<Core::Currency::ICurrencyService>()->GetCurrencyAmount(type);
    }
    bool Subscribed() {
        return _container.Resolve<ISubscriptionService>()->SubscriptionStateObservable().Value();
    }
    bool MegaPackBought() { return _container.Resolve<MegaPack::IMegaPackService>()->PurchasedMegaPack(); }

    std::shared_ptr<Core::Services::Ads::Testing::FakeAnalytics> Analytics =
        std::make_shared<Core::Services::Ads::Testing::FakeAnalytics>();
    std::shared_ptr<InAppService> InApp;
    std::shared_ptr<IOffersService> Offers;

private:
    std::shared_ptr<engine::Preferences> _prefs;
    std::shared_ptr<Core::Services::Ads::Testing::FakeRemoteConfig> _remote =
        std::make_shared<Core::Services::Ads::Testing::FakeRemoteConfig>();
    // Declared last and so destroyed first, while the instances bound into it are still held by
    // the members above.
    engine::DiContainer _container;
};

// A device: its store (which outlives every run of the game), the game's data folder, and the record of
// what each run did.
class Device {
public:
    explicit Device(BillingSimulationSettings settings)
        : _store(std::move(settings), (_dir.Path() / "store").string()) {
        std::filesystem::create_directories(_dir.Path() / "store");
    }

    GameRun& Start() {
        // Runs of one installation share a folder such as "game0" and so find each other's saves;
        // after Reinstall the next run uses "game1".
        Game.emplace(_dir.Path() / ("game" + std::to_string(_install)), _http, Reported);
        // End reads the log from here, so a run's grants include those made during its start-up
        // but none from earlier runs.
        _logFrom = _log.Entries().size();
        Game->StartUp(_runtime);
        return *Game;
    }
    // Needs no running game: the runtime also moves the store on between runs.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }
    // The result is dropped; what the tap led to is read from the log when the run ends.
    void Tap(const std::string& offerId) { Game->Offers->TryReceiveOffer(offerId).Forget(); }
    bool Restore() {
        engine::Task<bool> restore = Game->InApp->RestorePurchases();
        Frames(5);
        // A restore still unfinished after the 5 frames counts as false. The order matters, as the
        // result is read only once the task is known to have succeeded.
        return restore.IsCompletedSuccessfully() && restore.Result();
    }
    // Ends the run as the player leaves it, recording what it granted and what it sent.
    void Leave() { End(true); }
    void Kill() { End(false); }
    // A new installation: a fresh data folder, the same store.
    void Reinstall() { ++_install; }
    vendors::billing::BillingSimulation& StoreOfDevice() { return _store; }
    const engine::LogCapture& Log() const { return _log; }

    // Holds a value only between Start and Leave or Kill, so Tap and Restore may be called only in
    // that span. End the run before the device is destroyed, since the store and the runtime,
    // declared further down, are destroyed first.
    std::optional<GameRun> Game;
    // Transaction ids from all runs in one list, so an id sent again after a restart shows up as a
    // duplicate.
    std::vector<std::string> Reported;
    // One entry for each ended run, in order; a run that granted nothing adds an empty list.
    std::vector<std::vector<std::string>> GrantsByRun;
    // Product ids, not offer ids, gathered over all runs.
    std::vector<std::string> Confirmed;
    std::vector<std::string> Failures;

private:
    // Collects the run's results from the log and the analytics, then shuts the game down. Lines
    // logged during the shutdown, or before the next start-up begins, are not collected. The texts
    // matched below must follow the wording of the services' log lines, or grants and
    // confirmations go unseen.
    void End(bool leave) {
        std::vector<std::string> grants;
        const auto entries = _log.Entries();
        for (std::size_t i = _logFrom; i < entries.size(); ++i) {
            const std::string& line = entries[i].message;
            if (line.starts_with("Offers: granting ")) {
                // The prefix has 17 characters, so "Offers: granting vipWeekly (purchase)" leaves
                // "vipWeekly (purchase)".
                grants.push_back(line.substr(17));
            }
            if (line.starts_with("InAppService: purchase of ") &&
                line.find(" confirmed") != std::string::npos) {
                // The prefix has 26 characters and the id runs to the next space: in
                // "InAppService: purchase of vip confirmed" that space is at 29, which leaves the
                // 3 characters of "vip".
                Confirmed.push_back(line.substr(26, line.find(' ', 26) - 26));
            }
            // Matches a line from any part of the game, so an unrelated line containing "failed"
            // fails the case too.
            if (line.find("failed") != std::string::npos || line.find("not granted") != std::string::npos) {
                Failures.push_back(line);
            }
        }
        // Each run has its own Analytics, so events are not counted again in later runs.
        for (const auto& [category, action] : Game->Analytics->Events) {
            if (action == "purchase_error" || action == "purchase_failed" || action == "purchase_cancelled") {
                Failures.push_back(category + "/" + action);
            }
        }
        GrantsByRun.push_back(std::move(grants));
        if (leave) {
            Game->Leave();
        } else {
            Game->Kill();
        }
        Game.reset();
        // The store goes on for 0.5 s with no game running. A purchase asked for just before a
        // kill is answered in this time, which the case of the killed game depends on.
        Frames(5);
    }

    engine::LogCapture _log;
    engine::Runtime _runtime;
    // The members below build their paths from this folder in their initialisers, so it must stay
    // declared above them.
    Utils::Testing::TempDir _dir;
    vendors::device::DeviceFacts _facts{{}, _dir.Path().string()};
    engine::Preferences _sdkPrefs{_dir.Path() / "sdk"};
    OrbexSdk::Core::OrbexRuntime _orbex{_sdkPrefs, {}, nullptr, _dir.Path() / "sdk"};
    std::shared_ptr<Quillo::InApp::Testing::SwitchableHttp> _http =
        std::make_shared<Quillo::InApp::Testing::SwitchableHttp>();
    vendors::billing::BillingSimulation _store;
    std::size_t _logFrom = 0;
    // Raised by Reinstall; it picks the data folder of the next run.
    int _install = 0;
};

// One run in which the player taps the offer, then leaves.
void Buy(Device& device, const std::string& offerId, int taps = 1, int frames = 5) {
    device.Start();
    // No frame passes between the taps, so a second tap arrives while the first purchase is still
    // under way.
    for (int i = 0; i < taps; ++i) {
        device.Tap(offerId);
    }
    device.Frames(frames);
    device.Leave();
}

// The start-up alone runs 20 frames or more, enough for a prompt store to hand back what is owned.
void Restart(Device& device) {
    device.Start();
    device.Leave();
}

// Buys the offer on an earlier installation of the device, whose saves are then gone.
void BoughtOnAnotherInstall(Device& device, const std::string& offerId) {
    Buy(device, offerId);
    device.Reinstall();
    // Forgets the records of the preparing run, so that a case lists only what follows. Reported
    // is cleared too, or the same transaction tracked by the new installation would look like a
    // duplicate. Failures is kept, so a fault in the preparation still fails the case.
    device.GrantsByRun.clear();
    device.Confirmed.clear();
    device.Reported.clear();
}

// One scenario with its expected outcome. `play` must end each run it starts, since the grants are
// recorded only then and the check afterwards starts a run of its own.
struct Case {
    const char* name;
    BillingSimulationSettings store;
    std::function<void(Device&)> play;
    // What each run of `play` granted, in order.
    std::vector<std::vector<std::string>> grantsByRun;
    // Product ids in order of confirmation, over all runs of `play`.
    std::vector<std::string> confirmed;
    // Gained, as the next run finds it.
    int hard;
    int soft;
    // Read in the extra run that follows `play`, and so rebuilt from the saves and the store.
    bool subscribedOnRestart;
};

// Plays each scenario on a new device and compares grants, confirmations and tracked transactions
// with the table. One more run then checks the balances and the subscription that the player would
// find.
TEST(StorePurchases, EachPurchaseIsGrantedConfirmedAndTrackedOnce) {
    const auto slowStore = [] {
        BillingSimulationSettings s = Store();
        s.AnswerDelaySeconds = 12;  // beyond the start-up's wait for the store
        return s;
    };
    const auto redelivering = [] {
        BillingSimulationSettings s = Store();
        // With this set, the store hands back owned purchases at start-up without being asked to
        // restore.
        s.RedeliverOwnedOnInitialize = true;
        return s;
    };
    const std::vector<Case> cases = {
        {"single tap",
         Store(),
         [](Device& d) {
             // The subscription is granted again as a restore in the second run, but confirmed
             // only in the first.
             Buy(d, "vipWeekly");
             Restart(d);
         },
         {{"vipWeekly (purchase)"}, {"vipWeekly (restore)"}},
         {"vip"},
         0,
         0,
         true},
        {"double tap on a pending payment",
         Store(PurchaseOutcome::Pending),
         [](Device& d) {
             // The 30 frames last 3 s and so cover the 2 s of the pending payment. Two taps still
             // lead to one grant and one confirmation.
             Buy(d, "vipWeekly", 2, 30);  // the payment completes after 2 s
             Restart(d);
         },
         {{"vipWeekly (purchase)"}, {"vipWeekly (restore)"}},
         {"vip"},
         0,
         0,
         true},
        {"deferred, completed while the game is closed",
         Store(PurchaseOutcome::Pending),
         [](Device& d) {
             // With a negative delay the payment does not complete by itself. It is completed
             // below, after the first run has ended, so that run grants nothing and the next one
             // grants the pack as a purchase.
             d.StoreOfDevice().Settings().PendingCompletionSeconds = -1;
             Buy(d, "gemsPack");
             d.StoreOfDevice().CompletePendingPurchases();
             Restart(d);
         },
         {{}, {"gemsPack (purchase)"}},
         {"gems"},
         100,
         0,
         false},
        {"restore before the start-up ends",
         redelivering(),
         [](Device& d) {
             // Both later runs get the subscription back during their start-up. Each logs a
             // restore, yet the product is confirmed just once.
             BoughtOnAnotherInstall(d, "vipWeekly");
             Restart(d);
             Restart(d);
         },
         {{"vipWeekly (restore)"}, {"vipWeekly (restore)"}},
         {"vip"},
         0,
         0,
         true},
        {"restore after the start-up, the store late",
         slowStore(),
         [](Device& d) {
             // The preparing purchase needs a prompt store, so the delay is lowered for it and
             // raised to 12 s again before the run under test.
             d.StoreOfDevice().Settings().AnswerDelaySeconds = 0.1f;
             BoughtOnAnotherInstall(d, "vipWeekly");
             d.StoreOfDevice().Settings().AnswerDelaySeconds = 12;
             d.StoreOfDevice().Settings().RedeliverOwnedOnInitialize = true;
             d.Start();
             EXPECT_FALSE(d.Game->Subscribed()) << "the store has not started yet";
             // 150 frames are 15 s, which takes the run past the 12 s answer of the store.
             d.Frames(150);
             EXPECT_TRUE(d.Game->Subscribed()) << "the late restore activates it";
             d.Leave();
         },
         {{"vipWeekly (restore)"}},
         {"vip"},
         0,
         0,
         true},
        {"restore asked for, bought on another install",
         Store(),
         [](Device& d) {
             BoughtOnAnotherInstall(d, "vipWeekly");
             d.Start();
             EXPECT_FALSE(d.Game->Subscribed()) << "the store hands back only what was not confirmed";
             // The two restores in this run both report success, but the list of grants has a
             // single entry: the second finds the subscription already granted.
             EXPECT_TRUE(d.Restore());
             EXPECT_TRUE(d.Game->Subscribed()) << "active at once";
             EXPECT_TRUE(d.Restore()) << "found again";
             d.Leave();
         },
         {{"vipWeekly (restore)"}},
         {"vip"},
         0,
         0,
         true},
        {"restore asked for, bought here",
         Store(),
         [](Device& d) {
             d.Start();
             d.Tap("vipWeekly");
             d.Frames(5);
             // Adds no grant: the run's list still holds the purchase alone.
             EXPECT_TRUE(d.Restore()) << "a confirmed subscription is found";
             d.Leave();
         },
         {{"vipWeekly (purchase)"}},
         {"vip"},
         0,
         0,
         true},
        {"restore with nothing",
         Store(),
         [](Device& d) {
             d.Start();
             EXPECT_FALSE(d.Restore());
             d.Leave();
         },
         {{}},
         {},
         0,
         0,
         false},
        {"owner of a durable",
         Store(),
         [](Device& d) {
             // The pack is logged as a restore in both runs, but the expected gain is 50 hard and
             // 1000 soft, once. Its currency must not be paid again when ownership is found again.
             BoughtOnAnotherInstall(d, "megaPack");
             d.Start();
             EXPECT_TRUE(d.Game->MegaPackBought()) << "owned with the store: not offered again";
             EXPECT_TRUE(d.Restore());
             EXPECT_TRUE(d.Restore());
             d.Leave();
             Restart(d);
         },
         {{"megaPack (restore)"}, {"megaPack (restore)"}},
         {"mega"},
         50,
         1000,
         false},
        {"killed between payment and save",
         Store(),
         [](Device& d) {
             d.Start();
             // No frame runs between the tap and the kill, so the game never sees the answer. The
             // next run receives the paid pack as a restore, and the third grants nothing, which
             // leaves 100 hard and not 200.
             d.Tap("gemsPack");
             d.Kill();  // before the store's answer; the payment goes through meanwhile
             Restart(d);
             Restart(d);
         },
         {{}, {"gemsPack (restore)"}, {}},
         {"gems"},
         100,
         0,
         false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each case, with its own folder, store and log, so that no case sees
        // another's purchases.
        Device device(c.store);
        c.play(device);
        EXPECT_EQ(device.GrantsByRun, c.grantsByRun) << "granted once in each run";
        EXPECT_EQ(device.Confirmed, c.confirmed) << "confirmed once, after its grant";
        for (const auto& owned : device.StoreOfDevice().OwnedPurchases()) {
            EXPECT_TRUE(owned.Confirmed) << owned.ProductId << " left unconfirmed with the store";
        }
        // The set drops repeated ids, so equal sizes mean that no transaction was sent twice.
        const std::set<std::string> reported(device.Reported.begin(), device.Reported.end());
        EXPECT_EQ(reported.size(), device.Reported.size()) << "tracked once across runs";
        EXPECT_EQ(device.Reported.size(), c.confirmed.size()) << "each granted transaction tracked";
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(device.Failures.empty()) << device.Failures.front();

        // What the last run left on disk, once the store has started.
        GameRun& next = device.Start();
        // Long enough for the case whose store still answers after 12 s.
        device.Frames(150);
        // A new save starts with the default balance, so the expected value is that default plus
        // the gain: for megaPack, DEFAULT_HARD + 50.
        EXPECT_EQ(next.Balance(CurrencyType::HARD), Core::Currency::CurrencyService::DEFAULT_HARD + c.hard);
        EXPECT_EQ(next.Balance(CurrencyType::SOFT), Core::Currency::CurrencyService::DEFAULT_SOFT + c.soft);
        EXPECT_EQ(next.Subscribed(), c.subscribedOnRestart);
        // Ends the checking run without a save. `next` refers into the device and must not be used
        // after this.
        device.Kill();

        // No receipt, token or order id in any line.
        for (const auto& owned : device.StoreOfDevice().OwnedPurchases()) {
            // Searches the device's whole log, from the preparing runs to the one just killed.
            for (const auto& entry : device.Log().Entries()) {
                EXPECT_EQ(entry.message.find(owned.PurchaseToken), std::string::npos) << entry.message;
                EXPECT_EQ(entry.message.find(owned.OrderId), std::string::npos) << entry.message;
            }
        }
    }
}

}  // namespace
}  // namespace game::OffersSystem
