/*
 * Runs the real start-up chain against fake services and checks which steps run, in what order,
 * and where the chain ends on a failure or an early stop. The fakes share one Script, whose
 * journal collects their step names together with the signals heard on the bus, so a single list
 * shows how steps and progress interleave. The fixture starts the container, which starts the
 * chain, and the tests then advance the runtime frame by frame. Failures and vendor settings have
 * to be set before Start(), because part of the chain already runs inside it.
 */
#include "game/Bootstrap/BootstrapService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Bootstrap/BootstrapServiceInstaller.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Core/LoadScreen/LoadScreen.h"
#include "game/Core/Services/InApp/InAppService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppLoadingProgressSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/device/DeviceFacts.h"

namespace game::Bootstrap {
namespace {

namespace Services = Core::Services;

// The steps taken, in order, and the steps that throw.
struct Script {
    // Signal listeners write here too, so the position of "progress 0.2" among the steps can be
    // compared.
    std::vector<std::string> journal;
    std::set<std::string> failing;

    void Step(const std::string& name) {
        // Recorded before the throw, so a failing step is still the last entry of the journal.
        journal.push_back(name);
        if (failing.count(name) != 0) {
            throw std::runtime_error(name + " failed");
        }
    }
    // The name is taken by value because the coroutine outlives the caller's temporary string; a
    // reference would dangle after the first wait. Separate start and end entries show whether two
    // steps overlap. To make an asynchronous step fail, the test names the entry with its suffix,
    // such as "saving start".
    engine::Task<void> AsyncStep(std::string name, int frames = 0) {
        Step(name + " start");
        if (frames > 0) {
            co_await engine::DelayFrames(frames);
        }
        journal.push_back(name + " end");
    }
};

class FakeSession final : public Services::AppSession::IAppSessionService {
public:
    explicit FakeSession(Script& s) : _s(s) {}
    void Bootstrap() override { _s.Step("session"); }
    engine::DateTime GetLastSessionQuitTime() override { return {}; }
    int GetSessionNumber() override { return 1; }

private:
    Script& _s;
};

class FakeAppState final : public Services::AppState::IAppStateService {
public:
    explicit FakeAppState(Script& s) : _s(s) {}
    bool HasFocus() const override { return true; }
    // Offline throughout, so the order test also shows that the chain reaches its end when this
    // service reports no connection.
    bool HasNetworkConnection() const override { return false; }
    // Three frames against one for the ads pre-start: the ads step ends first if both run
    // together. Run one after the other, "appState end" would come before "adsPre start".
    engine::Task<void> Bootstrap() override { return _s.AsyncStep("appState", 3); }
    engine::Task<bool> TestNetworkConnection(int) override { return engine::Task<bool>::FromResult(false); }

private:
    Script& _s;
};

class FakeAds final : public Services::Ads::IAdsService {
public:
    explicit FakeAds(Script& s) : _s(s) {}
    engine::Task<void> PreBootstrap() override { return _s.AsyncStep("adsPre", 1); }
    engine::Task<void> Bootstrap() override { return _s.AsyncStep("ads"); }
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    engine::Task<bool> TryShowRewarded() override { return engine::Task<bool>::FromResult(false); }
    engine::Event<>& ShowedAds() override { return _showed; }
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    int RewardShownCount() const override { return 0; }
    void ShowDebugMenu() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Rect GetBannerLayout() const override { return {}; }
    float GetBannerHeight() const override { return 0; }
    void SetAdsEnabled(bool) override {}

private:
    Script& _s;
    // The interface hands out references to the event and the banner state, so both have to live
    // as long as the fake.
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

class FakeAdsMonetization final : public Services::Ads::IAdsMonetizationService {
public:
    explicit FakeAdsMonetization(Script& s) : _s(s) {}
    void Bootstrap() override { _s.Step("adsMonetization"); }
    bool IsAdsEnabled() const override { return true; }
    bool IsBannerActive() const override { return false; }
    void SetAdsEnabled(bool) override {}
    void DisableAdsTemp(double) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    engine::Task<bool> TryShowRewarded(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<bool> TryShowInterstitial(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }

private:
    Script& _s;
};

class FakeAnalytics final : public Services::Analytics::IAnalyticsService {
public:
    explicit FakeAnalytics(Script& s) : _s(s) {}
    engine::Task<void> Bootstrap(bool isStrict) override {
        // The strict flag becomes part of the entry, so the expected "analytics start" also proves
        // that the chain asks for the non-strict start.
        return _s.AsyncStep(isStrict ? "analytics strict" : "analytics");
    }
    void TrackEvent(const std::string&, const std::string&,
                    std::optional<Services::Analytics::EventParameters>,
                    std::optional<Services::Analytics::EventParameters>) override {}
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult("");
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}

private:
    Script& _s;
};

class FakeRemoteConfig final : public Services::RemoteConfig::IRemoteConfigService {
public:
    explicit FakeRemoteConfig(Script& s) : _s(s) {}
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    // The two-frame wait makes a missing await visible: "progress 0.2" would then come before
    // "remoteConfig end".
    engine::Task<void> Bootstrap() override { return _s.AsyncStep("remoteConfig", 2); }
    Services::RemoteConfig::ParameterVariant GetValue(std::string_view) override { return {}; }
    bool HasValue(std::string_view) override { return false; }

private:
    Script& _s;
};

class FakeSaving final : public Services::Saving::ISavingService {
public:
    explicit FakeSaving(Script& s) : _s(s) {}
    engine::Task<void> Bootstrap() override { return _s.AsyncStep("saving"); }

    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string&, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // Nothing is cached or read from disk, so each request gets a freshly made package.
        return make();
    }

private:
    Script& _s;
};

class FakeTimers final : public Services::Timers::ITimersService {
public:
    explicit FakeTimers(Script& s) : _s(s) {}
    void Bootstrap() override { _s.Step("timers"); }
    std::shared_ptr<Services::Timers::Timer> SetupTimer(const std::string&, engine::DateTime) override {
        return nullptr;
    }
    bool IsExpired(const std::string&) override { return true; }
    engine::DateTime GetExpirationDateTime(const std::string&) override { return {}; }
    bool Has(const std::string&) override { return false; }
    std::shared_ptr<Services::Timers::Timer> GetTimer(const std::string&) override { return nullptr; }
    void RemoveTimer(const std::string&) override {}

private:
    Script& _s;
};

class FakeOffers final : public OffersSystem::IOfferPresentingService {
public:
    explicit FakeOffers(Script& s) : _s(s) {}
    void Bootstrap() override { _s.Step("offers"); }
    engine::Task<bool> ShowOfferAt(OffersSystem::Placement) override {
        return engine::Task<bool>::FromResult(false);
    }

private:
    Script& _s;
};

class FakeTutorial final : public TutorialSystem::ITutorialService {
public:
    explicit FakeTutorial(Script& s) : _s(s) {}
    bool UnforcedTutorial() const override { return false; }
    void Bootstrap() override { _s.Step("tutorial"); }
    bool IsStepCompleted(TutorialSystem::TutorialStep) override { return false; }
    void SetStepCompleted(TutorialSystem::TutorialStep, bool) override {}
    void SkipTutorial() override {}
    void SkipTutorialStep(TutorialSystem::TutorialStep) override {}
    void SkipTutorialStep(const std::vector<TutorialSystem::TutorialStep>&) override {}

private:
    Script& _s;
};

std::filesystem::path ContentRoot() {
    // getenv gives null when the variable is unset; the content folder is then looked for under
    // the working directory.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

class BootstrapServiceTest : public ::testing::Test {
protected:
    // Builds the container and starts it, which starts the chain.
    void Start() {
        engine::GameObject& root = engine::GameObject::Create("RootHorizontalStackNavigator");
        auto& navigator = root.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        // Has to match the id under which BootstrapService asks for its navigator, and the
        // navigator has to be installed before the container starts, since starting it makes the
        // service.
        navigator.SetNavigatorId("RootHorizontalStackNavigator");
        navigator.Settings().ScreensTemplates.emplace_back(_loadScreen->Root());

        _container.Install<engine::SignalBusInstaller>();
        _container.Install(navigator);
        _container.Bind<Services::AppSession::IAppSessionService>().FromInstance(
            std::make_shared<FakeSession>(_script));
        _container.Bind<Services::AppState::IAppStateService>().FromInstance(
            std::make_shared<FakeAppState>(_script));
        _container.Bind<Services::Ads::IAdsService>().FromInstance(std::make_shared<FakeAds>(_script));
        _container.Bind<Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<FakeAdsMonetization>(_script));
        _container.Bind<Services::Analytics::IAnalyticsService>().FromInstance(
            std::make_shared<FakeAnalytics>(_script));
        _container.Bind<Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::make_shared<FakeRemoteConfig>(_script));
        _container.Bind<Services::Saving::ISavingService>().FromInstance(
            std::make_shared<FakeSaving>(_script));
        // The real class, not a fake, so its start-up writes no step name to the journal.
        _container.BindInterfacesAndSelfTo<Services::InApp::InAppService, Services::InApp::IInAppService>()
            .AsSingle();
        // The aliasing constructor with an empty owner gives a pointer that owns nothing: the
        // container can share the fixture's preferences without ever deleting them.
        _container.BindInstance(std::shared_ptr<engine::Preferences>(std::shared_ptr<void>(), &_prefs));
        _container.Bind<Services::Timers::ITimersService>().FromInstance(
            std::make_shared<FakeTimers>(_script));
        _container.Bind<OffersSystem::IOfferPresentingService>().FromInstance(
            std::make_shared<FakeOffers>(_script));
        _container.Bind<TutorialSystem::ITutorialService>().FromInstance(
            std::make_shared<FakeTutorial>(_script));
        _container.BindInstance(std::make_shared<Configs::AnalyticsConfig>());
        _container.Install<BootstrapServiceInstaller>();

        // Makes the service and runs its Initialize, which begins the chain; everything the chain
        // uses has to be bound by now.
        _container.Start();
        auto bus = _container.Resolve<engine::SignalBus>();
        // The first progress is fired inside Start, before these listeners exist; the chain writes it
        // to the journal through the load screen step below.
        bus->Subscribe<Core::Signals::AppLoadingProgressSignal>(
            [this](const Core::Signals::AppLoadingProgressSignal& s) {
                // The value is journaled as text, so 0.2f has to print as "0.2" to match the
                // expected entry.
                _script.journal.push_back("progress " + engine::ToText(s.progress));
            });
        bus->Subscribe<Core::Signals::AppBootstrappedSignal>(
            [this] { _script.journal.push_back("bootstrapped"); });
        bus->Subscribe<Core::Signals::ProductsRestoredSignal>(
            [this] { _script.journal.push_back("restored"); });
    }
    // Returns the number of frames run, counted from 1, until the end signal is in the journal, or
    // -1 when maxFrames pass without it. At 1/60 s a frame, 120 frames allow the chain 2 s and 200
    // frames about 3.3 s.
    int RunUntilBootstrapped(int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            _runtime.Frame(1.0f / 60);
            // The whole journal is searched, not just its last entry, because further entries can
            // follow "bootstrapped" within the same frame.
            for (const auto& step : _script.journal) {
                if (step == "bootstrapped") {
                    return frame;
                }
            }
        }
        return -1;
    }

    // Members are destroyed in reverse order, so the container goes first, while the script its
    // fakes refer to, the vendor objects and the preferences still exist, and the runtime goes
    // last.
    engine::Runtime _runtime;
    Utils::Testing::TempDir _dir;
    engine::Assets _assets{ContentRoot()};
    // Held by the fixture because the navigator's settings are given the template's root, which
    // has to exist when the load screen is made from it.
    std::shared_ptr<engine::Template> _loadScreen = _assets.LoadTemplate("LoadScreen");
    engine::Preferences _prefs{_dir.Path()};
    vendors::device::DeviceFacts _device{{}, _dir.Path().string()};
    vendors::analytics::AppAnalyticsSdk _firebase{{}, _dir.Path().string()};
    OrbexSdk::Core::OrbexRuntime _orbex{_prefs, {}, nullptr, _dir.Path()};
    Script _script;
    engine::DiContainer _container;
};

TEST_F(BootstrapServiceTest, StepsRunInTheirOrderWithTheirProgress) {
    engine::LogCapture log;
    Start();
    const int frames = RunUntilBootstrapped(120);
    ASSERT_GT(frames, 0);
    // The chain goes on after the end signal, so a few more frames let "restored" and "tutorial"
    // arrive before the comparison.
    for (int i = 0; i < 3; ++i) {
        _runtime.Frame(1.0f / 60);
    }
    // The four entries after "session" show app state and ads pre-start overlapping: both start,
    // ads ends after one frame, app state after three. Every later asynchronous step has its end
    // directly after its start, so those run one at a time.
    const std::vector<std::string> expected = {
        "session",          "appState start",  "adsPre start",  "adsPre end",
        "appState end",     "analytics start", "analytics end", "remoteConfig start",
        "remoteConfig end", "progress 0.2",    "saving start",  "saving end",
        "progress 0.3",     "ads start",       "ads end",       "adsMonetization",
        "progress 0.5",     "progress 0.7",    "timers",        "offers",
        "bootstrapped",     "restored",        "tutorial"};
    EXPECT_EQ(_script.journal, expected);
    // Read from the log because this value is fired before the test's listener is subscribed.
    EXPECT_TRUE(log.Contains("Bootstrap: progress 0.1"));
    EXPECT_TRUE(log.Contains("Firebase deps checked and fixed"));

    auto navigator = _container.Resolve<Navigation::Stack::StackNavigator>("RootHorizontalStackNavigator");
    // The load screen is the only screen on the stack, and the chain has not removed it by its
    // end.
    ASSERT_EQ(navigator->StackSize(), 1u);
    EXPECT_NE(dynamic_cast<Core::LoadScreen::LoadScreen*>(navigator->Current()), nullptr);
}

TEST_F(BootstrapServiceTest, AFailingStepEndsTheChainThereWithoutTheEndSignal) {
    // Makes the saving step throw at its first entry, so "saving end" is never written.
    _script.failing = {"saving start"};
    engine::LogCapture log;
    Start();
    // -1 means that all 200 frames ran without the end signal.
    EXPECT_EQ(RunUntilBootstrapped(200), -1);
    EXPECT_EQ(_script.journal.back(), "saving start");
    // Nobody awaits the chain, so the log is where its exception shows; the text is the entry's
    // name plus " failed".
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "saving start failed"));
    for (const auto& step : _script.journal) {
        EXPECT_NE(step, "progress 0.3");
        EXPECT_NE(step, "restored");
    }
}

TEST_F(BootstrapServiceTest, AFailedFirebaseCheckIsLoggedAndStartUpGoesOn) {
    // Set before Start(), since the Firebase check belongs to the first group of steps.
    _firebase.Settings().Dependencies = vendors::analytics::DependencyStatus::UnavailableUpdating;
    engine::LogCapture log;
    Start();
    EXPECT_GT(RunUntilBootstrapped(200), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Could not resolve all Firebase dependencies: UnavailableUpdating"));
    // The default app exists even though the dependency check failed.
    EXPECT_TRUE(_firebase.HasDefaultApp());
}

// How the start-up is ended early.
enum class Ending { Quit, Stop, Dispose };

class BootstrapServiceStopTest : public BootstrapServiceTest, public ::testing::WithParamInterface<Ending> {};

// Each ending stops the chain inside the call, in the middle of a step that takes no token: no further
// step runs, however many frames follow.
TEST_P(BootstrapServiceStopTest, TheChainStopsWhereItStands) {
    engine::LogCapture log;
    Start();
    // One frame completes the ads pre-start but only one of app state's three frames, which leaves
    // the chain waiting in the middle of their shared step.
    _runtime.Frame(1.0f / 60);
    ASSERT_EQ(_script.journal.back(), "adsPre end");
    switch (GetParam()) {
        case Ending::Quit:
            engine::Application::NotifyQuit();
            break;
        case Ending::Stop:
            // Resolved through the interface, as GameApplication's destructor does it.
            _container.Resolve<IBootstrapService>()->Stop();
            break;
        case Ending::Dispose:
            // The app state step can still finish after this: its coroutine belongs to the
            // fixture's Script, not to the container.
            _container.Dispose();
            break;
    }
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "Bootstrap: stopped during app state, ads pre-start, Firebase"));
    // Ten frames are more than the two app state still needs, so a chain that was still alive
    // would have gone on to its next step.
    for (int i = 0; i < 10; ++i) {
        _runtime.Frame(1.0f / 60);
    }
    // The step itself ran on to its end; nothing after it started.
    EXPECT_EQ(_script.journal.back(), "appState end");
    EXPECT_FALSE(log.Contains("Bootstrap: services SDK"));
    // Stopping is a normal ending: the cancellation must not reach the log as an unhandled
    // exception.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

// Names each case after its ending, as in TheChainStopsWhereItStands/Quit, instead of by index.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    switch (info.param) {
        case Ending::Quit:
            return "Quit";
        case Ending::Stop:
            return "Stop";
        case Ending::Dispose:
            break;
    }
    return "Dispose";
}

INSTANTIATE_TEST_SUITE_P(Endings, BootstrapServiceStopTest,
                         ::testing::Values(Ending::Quit, Ending::Stop, Ending::Dispose), EndingName);

}  // namespace
}  // namespace game::Bootstrap
