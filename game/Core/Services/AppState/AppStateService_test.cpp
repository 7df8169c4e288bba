#include "game/Core/Services/AppState/AppStateService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "game/Core/Services/AppState/AppStateServiceInstaller.h"
#include "game/Core/Signals/AppNetworkStatusChangeSignal.h"
#include "game/Core/Signals/AppPauseSignal.h"
#include "game/Core/Signals/AppQuitSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"

namespace game::Core::Services::AppState {
namespace {

// What happened, in order: events as "event:<category>/<action>", signals as "signal:<name>".
using Journal = std::vector<std::string>;

// Writes tracked events and flushes to the fixture's journal and ignores the other calls. Event
// parameters are dropped, so the tests check only category and action.
class RecordingAnalytics final : public Analytics::IAnalyticsService {
public:
    explicit RecordingAnalytics(Journal& journal) : _journal(journal) {}
    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string& category, const std::string& action,
                    std::optional<Analytics::EventParameters>,
                    std::optional<Analytics::EventParameters>) override {
        _journal.push_back("event:" + category + "/" + action);
    }
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult("");
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}
    void FlushPendingSaves() override { _journal.push_back("flush"); }

private:
    // A reference to the fixture's journal and not a copy, so that events and signals end up in
    // the same sequence.
    Journal& _journal;
};

// A remote configuration that is ready at once and has no values. The service therefore needn't
// wait for it and, finding no "networkStatusByRequest", takes the reachability checker.
class ReadyRemoteConfig final : public RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    RemoteConfig::ParameterVariant GetValue(std::string_view) override {
        return RemoteConfig::ParameterVariant();
    }
    bool HasValue(std::string_view) override { return false; }
};

class AppStateServiceTest : public ::testing::Test {
protected:
    AppStateServiceTest() {
        // Reachability is static engine state that a previous test may have changed. It is set
        // before the service exists because the checker takes its first state from it when it is
        // constructed.
        engine::Application::SetInternetReachability(
            engine::InternetReachability::ReachableViaLocalAreaNetwork);
        _container.Install<engine::SignalBusInstaller>();
        _container.Install<AppStateServiceInstaller>();
        // The installer leaves this signal undeclared, so the fixture declares it before
        // subscribing below.
        _container.DeclareSignal<Signals::AppStateChangeSignal>();
        _container.Bind<Analytics::IAnalyticsService>().FromInstance(
            std::make_shared<RecordingAnalytics>(_journal));
        _container.Bind<RemoteConfig::IRemoteConfigService>().FromInstance(
            std::make_shared<ReadyRemoteConfig>());
        _container.Start();
        auto bus = _container.Resolve<engine::SignalBus>();
        bus->Subscribe<Signals::AppStateChangeSignal>([this](const Signals::AppStateChangeSignal& s) {
            _journal.push_back(std::string("signal:focus ") + (s.HasFocus ? "true" : "false"));
        });
        bus->Subscribe<Signals::AppPauseSignal>([this](const Signals::AppPauseSignal& s) {
            _journal.push_back(std::string("signal:pause ") + (s.PauseStatus ? "true" : "false"));
        });
        bus->Subscribe<Signals::AppQuitSignal>([this] { _journal.push_back("signal:quit"); });
        bus->Subscribe<Signals::AppNetworkStatusChangeSignal>(
            [this](const Signals::AppNetworkStatusChangeSignal& s) {
                _journal.push_back(std::string("signal:network ") + (s.IsConnected ? "true" : "false"));
            });
        _service = _container.Resolve<AppStateService>();
    }
    // Runs `count` frames of `dt` seconds each; with the default step, 60 frames make one second
    // of game time.
    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(dt);
        }
    }

    // Declared first, so it is constructed before the container and the service and destroyed
    // after them.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    Journal _journal;
    std::shared_ptr<AppStateService> _service;
};

TEST_F(AppStateServiceTest, FocusPauseAndQuitBecomeEventsAndSignalsInOrder) {
    _service->Bootstrap().Forget();
    // Bootstrap takes over the current focus without reporting it: the expected journal starts
    // with the later focus loss.
    EXPECT_TRUE(_service->HasFocus());
    engine::Application::NotifyFocus(false);
    EXPECT_FALSE(_service->HasFocus());
    // A pause gives only a signal, with no analytics event and no flush, in either direction.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    engine::Application::NotifyFocus(true);
    engine::Application::NotifyQuit();
    // The queued events are flushed into the store after the last event and before the signal that saves it.
    EXPECT_EQ(_journal, (Journal{"event:app/background", "flush", "signal:focus false", "signal:pause true",
                                 "signal:pause false", "event:app/foreground", "signal:focus true",
                                 "event:app/quit", "flush", "signal:quit"}));
}

TEST_F(AppStateServiceTest, WithoutTheRemoteFlagTheReachabilityCheckerTestsEverySevenSeconds) {
    _service->Bootstrap().Forget();
    // Gives the network set-up frames to run in; the adapter is expected to exist only after them.
    Frames(2);
    ASSERT_NE(_service->NetworkStatusAdapter(), nullptr);
    EXPECT_TRUE(_service->HasNetworkConnection());

    engine::Application::SetInternetReachability(engine::InternetReachability::NotReachable);
    // 360 frames are 6 seconds, short of the 7-second interval, so the lost connection is not
    // noticed yet. The empty journal also shows that the first test, which found the state
    // unchanged, raised no signal.
    Frames(6 * 60);
    EXPECT_TRUE(_journal.empty());
    // Brings the total to 422 frames, about 7.03 seconds, just past the 420 frames of one
    // interval.
    Frames(62);
    EXPECT_EQ(_journal, Journal{"signal:network false"});
    EXPECT_FALSE(_service->HasNetworkConnection());

    // After disposal the connection comes back and 8 seconds pass, more than a full interval. A
    // loop or listener that was still active would add "signal:network true" to the journal.
    _container.Dispose();
    engine::Application::SetInternetReachability(
        engine::InternetReachability::ReachableViaCarrierDataNetwork);
    Frames(8 * 60);
    EXPECT_EQ(_journal, Journal{"signal:network false"});
}

}  // namespace
}  // namespace game::Core::Services::AppState
