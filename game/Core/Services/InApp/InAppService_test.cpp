#include "game/Core/Services/InApp/InAppService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/Analytics/AnalyticsService.h"
#include "game/Core/Services/InApp/FirstPurchaseSignal.h"
#include "game/Core/Services/InApp/InAppServiceInstaller.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/inapp/PurchaseFailException.h"
#include "packages/inapp/Testing/StoreTestKit.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/billing/BillingSimulation.h"
#include "vendors/device/DeviceFacts.h"

namespace game::Core::Services::InApp {
namespace {

using Quillo::InApp::PurchaseData;
using RemoteConfig::ParameterVariant;
using vendors::billing::BillingSimulation;

// The types are given both as numbers (0 and 2) and as a name ("NonConsumable"), so reading this
// catalogue takes both forms.
const char* PRODUCTS = R"([{"id": "gems", "type": 0, "estimatedPriceString": "$0.99"},
                           {"id": "noads", "type": "NonConsumable", "estimatedPriceString": "$2.99"},
                           {"id": "vip", "type": 2, "estimatedPriceString": "$3.99"}])";

// Serves values from a plain map and is ready at once, so the service's start does not wait for
// remote config.
class FakeRemoteConfig final : public RemoteConfig::IRemoteConfigService {
public:
    std::map<std::string, std::string> Values{{"products", PRODUCTS}};
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        // A missing key gives an empty variant, not an error.
        return it == Values.end() ? ParameterVariant() : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

struct Event {
    std::string category;
    std::string action;
    Analytics::EventParameters parameters;
};

// Records the events and logs them as the analytics service does.
class FakeAnalytics final : public Analytics::IAnalyticsService {
public:
    std::vector<Event> Events;
    bool InstanceIdFails = false;

    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string& category, const std::string& action,
                    std::optional<Analytics::EventParameters> parameters,
                    std::optional<Analytics::EventParameters> options) override {
        // Uses the real service's formatter, so the search for tokens and order ids in the
        // captured log covers event lines too. The options reach the log but are not kept in
        // Events.
        engine::Log::Info(Analytics::AnalyticsService::FormatEventLog(category, action, parameters, options));
        Events.push_back({category, action, parameters.value_or(Analytics::EventParameters{})});
    }
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        if (InstanceIdFails) {
            // This is no coroutine, so the exception leaves the call itself, before there is a
            // task to await.
            throw std::runtime_error("no instance id");
        }
        return engine::Task<std::string>::FromResult(std::string("instance-1"));
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}

    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& e : Events) {
            out.push_back(e.category + "/" + e.action);
        }
        return out;
    }
    // Gives the first event with exactly this action, whatever its category: after buying gems and
    // then vip, "success" finds the one for gems. The pointer goes into Events, so it lasts only
    // until that vector is changed.
    const Event* Find(const std::string& action) const {
        for (const auto& e : Events) {
            if (e.action == action) {
                return &e;
            }
        }
        return nullptr;
    }
};

using Runtime = engine::Runtime;

// One run of the game: a container with the service over the data folder shared by every run.
class GameRun {
public:
    // The preferences and the simulated store share the folder, which is how a second run finds
    // saved confirmations and owned purchases. Seams and subscriptions are in place before Start
    // calls Bootstrap, so signals fired during the start are recorded as well.
    GameRun(const std::filesystem::path& folder, std::shared_ptr<Quillo::InApp::Testing::SwitchableHttp> http,
            vendors::billing::BillingSimulationSettings settings)
        : _prefs(std::make_shared<engine::Preferences>(folder)),
          _store(std::move(settings), folder.string()) {
        _container.Install<engine::SignalBusInstaller>();
        _container.DeclareSignal<Signals::AppBootstrappedSignal>();
        _container.DeclareSignal<Signals::ProductsRestoredSignal>();
        _container.DeclareSignal<Signals::AppStateChangeSignal>();
        _container.BindInstance(_prefs);
        _container.BindInstance<RemoteConfig::IRemoteConfigService>(Remote);
        _container.BindInstance<Analytics::IAnalyticsService>(Analytics);
        _container.BindInterfacesAndSelfTo<Saving::SavingService, Saving::ISavingService>().AsSingle();
        _container.Install<InAppServiceInstaller>();
        _container.Start();
        Bus = _container.Resolve<engine::SignalBus>();
        Service = _container.Resolve<InAppService>();
        Service->SetNetworkStatusChecker(Quillo::InApp::Testing::Checker(std::move(http)));
        // Takes the place of the purchase tracker; a report leaves just its transaction id.
        Service->SetTransactionReporter(
            [this](const vendors::billing::Product& p) { Reported.push_back(p.TransactionId); });
        // The subscriptions write to one Journal, so a test can compare the order of different
        // signals, such as a restored purchase before "products restored".
        Bus->Subscribe<PurchaseReceiveSignal>([this](const PurchaseReceiveSignal& s) {
            Journal.push_back((s.IsRestore ? "restore " : "purchase ") + s.PurchaseData.productId);
        });
        Bus->Subscribe<FirstPurchaseSignal>([this] { Journal.push_back("first purchase"); });
        Bus->Subscribe<Signals::ProductsRestoredSignal>([this] { Journal.push_back("products restored"); });
    }
    // Disposes the container while the store, the preferences and the recording vectors still
    // exist.
    ~GameRun() { _container.Dispose(); }

    // The service's start after `frames` frames.
    const engine::Task<void>& Start(Runtime& runtime, int frames = 20);
    // Kept in the run because Start returns a reference to it: a test can step more frames and
    // look at the same task again, as long as the run lives.
    engine::Task<void> StartTask = engine::Task<void>::Completed();
    void Bootstrapped() { Bus->Fire(Signals::AppBootstrappedSignal{}); }
    BillingSimulation& Store() { return _store; }

    std::shared_ptr<FakeRemoteConfig> Remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeAnalytics> Analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<engine::SignalBus> Bus;
    std::shared_ptr<InAppService> Service;
    std::vector<std::string> Journal;
    std::vector<std::string> Reported;

private:
    std::shared_ptr<engine::Preferences> _prefs;
    BillingSimulation _store;
    engine::DiContainer _container;
};

void Frames(Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) {
        // A frame is 0.1 s, so 50 frames make 5 s and 110 make 11 s, which is past
        // STORE_START_LIMIT_SECONDS.
        runtime.Frame(0.1f);
    }
}

const engine::Task<void>& GameRun::Start(Runtime& runtime, int frames) {
    // Saving is started first because the purchase service depends on it. Neither task is awaited
    // here; the frames below move both on.
    engine::Task<void> saving = _container.Resolve<Saving::ISavingService>()->Bootstrap();
    StartTask = Service->Bootstrap();
    Frames(runtime, frames);
    return StartTask;
}

// Outcome of one purchase attempt: data on success, the exception's text on failure. Both are
// still empty while the purchase is running.
struct Bought {
    std::optional<PurchaseData> data;
    std::string error;
};

// The id is taken by value so that the coroutine has its own copy across the await. The service
// and out are references and have to outlive the coroutine.
engine::Task<> Buy(InAppService& service, std::string id, Bought& out) {
    try {
        out.data = co_await service.PurchaseProduct(id);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
}

class InAppServiceTest : public ::testing::Test {
protected:
    // The caller owns the run and _run is left null, so the end of a test's block closes that
    // launch before the next one opens the same folder.
    std::unique_ptr<GameRun> NewRun(
        vendors::billing::BillingSimulationSettings settings = Quillo::InApp::Testing::StoreCatalogue()) {
        _run.reset();
        _run = std::make_unique<GameRun>(_dir.Path(), _http, std::move(settings));
        return std::move(_run);
    }

    Bought Purchase(GameRun& run, const std::string& id) {
        Bought out;
        // Not awaited, because the test itself has to step the frames in which the purchase goes
        // on. Five frames give it 0.5 s.
        Buy(*run.Service, id, out).Forget();
        Frames(_runtime, 5);
        return out;
    }

    Runtime _runtime;
    // One folder per test, shared by its runs. It is declared before the members whose paths are
    // built from it, since members are initialised in order of declaration.
    Utils::Testing::TempDir _dir;
    engine::LogCapture _log;
    vendors::device::DeviceFacts _device{{}, _dir.Path().string()};
    // A subfolder of its own keeps the SDK's preferences apart from those of the game, which lie
    // in the folder itself.
    engine::Preferences _sdkPrefs{_dir.Path() / "sdk"};
    OrbexSdk::Core::OrbexRuntime _orbex{_sdkPrefs, {}, nullptr, _dir.Path() / "sdk"};
    // Shared by the runs of a test, so Online keeps its value from one run to the next until the
    // test sets it again.
    std::shared_ptr<Quillo::InApp::Testing::SwitchableHttp> _http =
        std::make_shared<Quillo::InApp::Testing::SwitchableHttp>();
    std::unique_ptr<GameRun> _run;
};

TEST_F(InAppServiceTest, StoreStartOnlineOfflineAndNeverAnswering) {
    {
        auto run = NewRun();
        EXPECT_TRUE(run->Start(_runtime).IsCompletedSuccessfully());
        EXPECT_NE(run->Service->GetProductById("noads"), nullptr);
        EXPECT_NE(run->Analytics->Find("initialized"), nullptr);
    }
    {
        _http->Online = false;
        auto run = NewRun();
        // Three frames are 0.3 s, so an offline start ends long before the limit instead of using
        // it up.
        EXPECT_TRUE(run->Start(_runtime, 3).IsCompletedSuccessfully()) << "offline start-up goes on";
        EXPECT_EQ(run->Service->GetProductById("noads"), nullptr);
        _http->Online = true;
        Frames(_runtime, 60);
        EXPECT_NE(run->Service->GetProductById("noads"), nullptr) << "started once the network is up";
    }
    {
        auto settings = Quillo::InApp::Testing::StoreCatalogue();
        // The store gives neither success nor failure, which leaves the time limit as the only way
        // for the start to end.
        settings.Initialize = vendors::billing::InitializeOutcome::NeverAnswer;
        auto run = NewRun(settings);
        const engine::Task<void>& start = run->Start(_runtime, 50);
        // 5 s have passed, half of the limit.
        EXPECT_FALSE(start.IsCompleted());
        // Brings the total to 11 s, one second over the limit.
        Frames(_runtime, 60);
        EXPECT_TRUE(start.IsCompletedSuccessfully()) << "start-up goes on after the limit";
        EXPECT_TRUE(_log.Contains("the store has not started within 10 s"));
    }
    {
        // A failed installation id only shortens the obfuscated id.
        auto run = NewRun();
        run->Analytics->InstanceIdFails = true;
        EXPECT_TRUE(run->Start(_runtime).IsCompletedSuccessfully());
    }
}

// Needs a purchase left by an earlier run: the first block buys and confirms noads, and the later
// blocks see it come back as a restore.
TEST_F(InAppServiceTest, HeldPurchasesComeBeforeProductsRestored) {
    {
        auto run = NewRun();
        run->Start(_runtime);
        run->Bootstrapped();
        const Bought noads = Purchase(*run, "noads");
        ASSERT_TRUE(noads.data.has_value());
        EXPECT_TRUE(run->Service->ConfirmPurchase(*noads.data));
    }
    {
        // Online: the owned product is held until start-up ends, then signalled before ProductsRestored.
        auto run = NewRun();
        run->Start(_runtime);
        // The store is ready by now, but start-up has not ended, so the purchase is still held
        // back.
        EXPECT_TRUE(run->Journal.empty());
        run->Bootstrapped();
        EXPECT_EQ(run->Journal, (std::vector<std::string>{"restore noads", "products restored"}));
        EXPECT_EQ(run->Service->RestoredProducts(), std::vector<std::string>{"noads"});
        EXPECT_TRUE(run->Reported.empty()) << "a stored record has no store product to report";
    }
    {
        // A store ready later releases without a second ProductsRestored.
        _http->Online = false;
        auto run = NewRun();
        // Offline, the start ends without a ready store, so start-up ends below with nothing to
        // hand out.
        run->Start(_runtime, 3);
        run->Bootstrapped();
        EXPECT_EQ(run->Journal, std::vector<std::string>{"products restored"});
        _http->Online = true;
        Frames(_runtime, 60);
        // Here the order is reversed: the restore waits for the store, while "products restored"
        // has already been sent and is not repeated.
        EXPECT_EQ(run->Journal, (std::vector<std::string>{"products restored", "restore noads"}));
        EXPECT_EQ(run->Service->RestoredProducts(), std::vector<std::string>{"noads"});
    }
}

TEST_F(InAppServiceTest, EventsAndLogsCarryNoReceiptOrToken) {
    auto settings = Quillo::InApp::Testing::StoreCatalogue();
    // Only noads is cancelled; gems and vip keep the outcome of the catalogue settings.
    settings.ProductOutcomes = {{"noads", vendors::billing::PurchaseOutcome::UserCancelled}};
    auto run = NewRun(settings);
    run->Start(_runtime);
    run->Bootstrapped();
    // Drops the events of the start, such as "initialized", so that the list below begins with the
    // first purchase.
    run->Analytics->Events.clear();

    const Bought gems = Purchase(*run, "gems");
    ASSERT_TRUE(gems.data.has_value());
    const Bought vip = Purchase(*run, "vip");
    ASSERT_TRUE(vip.data.has_value());
    const Bought cancelled = Purchase(*run, "noads");
    EXPECT_NE(cancelled.error.find("UserCancelled"), std::string::npos);

    // Each attempt opens with purchase_started. A completed one then gives process_purchase,
    // success and an event for its kind: in_app_success for gems, subscription_success for vip. A
    // cancelled one gives both purchase_cancelled and purchase_error.
    const std::vector<std::string> expected = {"in_app_module/purchase_started",
                                               "in_app_module/process_purchase",
                                               "purchase/success",
                                               "purchase/in_app_success",
                                               "in_app_module/purchase_started",
                                               "in_app_module/process_purchase",
                                               "purchase/success",
                                               "purchase/subscription_success",
                                               "in_app_module/purchase_started",
                                               "in_app_module/purchase_cancelled",
                                               "in_app_module/purchase_error"};
    EXPECT_EQ(run->Analytics->Actions(), expected);
    // Two purchases succeed, but the signal belongs to the first alone.
    EXPECT_EQ(std::count(run->Journal.begin(), run->Journal.end(), "first purchase"), 1);

    const Event* success = run->Analytics->Find("success");
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->parameters.size(), 4u);
    EXPECT_EQ(run->Analytics->Find("subscription_success")->parameters.size(), 2u);
    const std::string token =
        InAppService::ReceiptMember(*run->Service->GetProductById("gems"), "purchaseToken");
    // An empty string is found at position 0 of any text, so the log checks below mean something
    // only with a real token.
    ASSERT_FALSE(token.empty());
    const std::string orderId = InAppService::ReceiptMember(*run->Service->GetProductById("gems"), "orderId");
    EXPECT_EQ(success->parameters.at("order_id").AsString(), orderId);
    for (const Event& e : run->Analytics->Events) {
        for (const auto& [key, value] : e.parameters) {
            EXPECT_NE(key, "receipt");
            EXPECT_NE(key, "purchase_token");
        }
    }
    // The order id is allowed as an event parameter but not in the log, although the fake logs
    // each event with its parameters.
    for (const auto& entry : _log.Entries()) {
        EXPECT_EQ(entry.message.find(token), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(orderId), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(gems.data->receiptString), std::string::npos);
    }
    // gems and vip; the cancelled noads leaves no report.
    EXPECT_EQ(run->Reported.size(), 2u) << "each transaction reported once";
}

// Follows one gems purchase through three launches: bought but not confirmed, confirmed while the
// store's record of it is lost, and delivered again by the store.
TEST_F(InAppServiceTest, ConfirmationAndRedelivery) {
    // Both values outlive the first run, because the second compares the transaction id and swaps
    // the store's file.
    std::optional<PurchaseData> gems;
    std::filesystem::path storeFile;
    {
        auto run = NewRun();
        run->Start(_runtime);
        run->Bootstrapped();
        gems = Purchase(*run, "gems").data;
        ASSERT_TRUE(gems.has_value());
        storeFile = run->Store().FilePath();
    }
    {
        // Unconfirmed: back in the next run.
        auto run = NewRun();
        run->Start(_runtime);
        run->Bootstrapped();
        EXPECT_EQ(run->Journal, (std::vector<std::string>{"restore gems", "products restored"}));

        // The confirmation reaches the disk first; then the store is told. Here the store's answer is
        // lost (its file goes back to before), as when the game is killed at that moment.
        const std::filesystem::path copy = storeFile.string() + ".before";
        std::filesystem::copy_file(storeFile, copy, std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(run->Service->ConfirmPurchase(run->Service->PurchasedData().at(0)));
        EXPECT_TRUE(run->Store().OwnedPurchases().empty());
        // A fresh instance reads the folder while the run is still open, so the id can be found
        // only if the confirmation has already been written out.
        engine::Preferences onDisk(_dir.Path());
        EXPECT_NE(onDisk.GetString("savedKeys/PURCHASES/CONFIRMED_TRANSACTIONS").find(gems->transactionId),
                  std::string::npos);
        // Puts back the file in which gems is still owned, so the next run's store delivers it
        // again.
        std::filesystem::rename(copy, storeFile);
    }
    {
        // Delivered again: finished with the store, not signalled, not granted twice.
        auto run = NewRun();
        run->Start(_runtime);
        run->Bootstrapped();
        // The saved confirmation marks the redelivered transaction as already handled, so no
        // "restore gems" appears.
        EXPECT_EQ(run->Journal, std::vector<std::string>{"products restored"});
        EXPECT_TRUE(run->Store().OwnedPurchases().empty());
    }
}

TEST_F(InAppServiceTest, ObfuscatedIdJoinsWithinTheLimit) {
    const std::string a = "a:" + std::string(40, '1');
    const std::string p = "p:" + std::string(40, '2');
    struct Case {
        std::vector<std::string> parts;
        std::string expected;
    };
    // a and p have 42 characters each, 85 with the comma. In the second case f: has 52, which
    // would make 138, so joining stops at 85 even though "v:1" would give 89. In the third, f: has
    // 42 and the text reaches 85 + 1 + 42 = 128; "v:" no longer fits. In the last, the first part
    // alone has 129, so nothing is left.
    const std::vector<Case> cases = {
        {{"a:", "p:", "f:", "v:"}, "a:,p:,f:,v:"},
        {{a, p, "f:" + std::string(50, '3'), "v:1"}, a + "," + p},  // the later part that fits is not tried
        {{a, p, "f:" + std::string(40, '3'), "v:"}, a + "," + p + ",f:" + std::string(40, '3')},  // 128
        {{"a:" + std::string(127, 'x')}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InAppService::JoinObfuscatedId(c.parts), c.expected);
        EXPECT_LE(InAppService::JoinObfuscatedId(c.parts).size(), 128u);
    }
    // Pins the limit as inclusive: a text of exactly 128 characters is kept whole.
    EXPECT_EQ(InAppService::JoinObfuscatedId(cases[2].parts).size(), 128u);
}

// Bootstrapped is not fired here: prices are available once the service has started, before
// start-up as a whole has ended.
TEST_F(InAppServiceTest, PricesFromTheStoreOrTheCatalogue) {
    auto run = NewRun();
    EXPECT_EQ(run->Service->GetFakeProductPriceString("gems"), std::nullopt)
        << "no catalogue before the start";
    run->Start(_runtime);
    EXPECT_EQ(run->Service->GetSafeProductPriceString("gems"), "$0.99")
        << "the store's \"US$0.99\" without US";
    EXPECT_EQ(run->Service->GetFakeProductPriceString("gems"), "$0.99");
    // A product that is not known gives no price at all, not an empty text.
    EXPECT_EQ(run->Service->GetSafeProductPriceString("unknown"), std::nullopt);
    EXPECT_FALSE(run->Service->IsProductPurchased("gems"));
}

}  // namespace
}  // namespace game::Core::Services::InApp
