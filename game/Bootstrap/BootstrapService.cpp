/*
 * Starts the application as one coroutine that works through named steps in a fixed order, reports
 * progress through signals and announces when the services are up. Initialize starts it without
 * waiting, Run watches how it ends and Chain holds the steps. The steps share one cancellation
 * source, which is triggered by the surrounding lifetime, by the application quitting or by
 * disposal. Step checks it between stages, and the longer waits are tied to it as well.
 */
#include "game/Bootstrap/BootstrapService.h"

#include "engine/async/Wait.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/Core/LoadScreen/LoadScreen.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppLoadingProgressSignal.h"
#include "packages/services-sdk/Core/Orbex.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/attribution/AttributionSdk.h"

namespace game::Bootstrap {

BootstrapService::BootstrapService()
    : _analyticsKeys(Get<Configs::AnalyticsConfig>()->AndroidAnalyticsKeys()),
      _startUp(engine::CancellationTokenSource::CreateLinked({Get<engine::Lifetime>()->Token()})) {
    // The handle is kept because Dispose needs it to take this object off the quitting event.
    _quitting = engine::Application::Quitting().Add(this, &BootstrapService::Stop);
}

void BootstrapService::Initialize() {
    Bootstrap();
}

void BootstrapService::Dispose() {
    Stop();
    engine::Application::Quitting().Remove(_quitting);
}

void BootstrapService::Bootstrap() {
    Run().Forget();
}

// Can run twice, once on quitting and again on disposal.
void BootstrapService::Stop() {
    _startUp.Cancel();
}

engine::Task<void> BootstrapService::Run() {
    // NoThrow turns the outcome into a status, so a cancelled start ends here as a log line and
    // not as an exception in a task nobody awaits.
    const engine::WaitStatus status = co_await Chain().NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        engine::Log::Info("Bootstrap: stopped during {0}", _step);
    }
}

void BootstrapService::Step(std::string_view name) {
    // Checked before the name changes, so a stop is logged under the step that was running and not
    // the one about to begin.
    _startUp.Token().ThrowIfCancellationRequested();
    _step = name;
    engine::Log::Info("Bootstrap: {0} (frame {1})", name, engine::Time::FrameCount());
}

// For steps that take no token of their own: it ties the wait to the start-up token.
engine::Task<void> BootstrapService::Awaited(engine::Task<void> step) const {
    return engine::WithCancellation(std::move(step), _startUp.Token());
}

void BootstrapService::SetProjectSettings() {
    engine::Input::SetMultiTouchEnabled(false);
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void BootstrapService::Progress(float progress) {
    engine::Log::Info("Bootstrap: progress {0}", progress);
    Get<engine::SignalBus>()->Fire(Core::Signals::AppLoadingProgressSignal(progress));
}

engine::Task<void> BootstrapService::BootstrapOrbex() {
    // Set before Initialize so that it is in place when the SDK starts. The attribution SDK is
    // looked up on each call, and the id is empty while there is none.
    OrbexSdk::Core::Orbex::SetAppsFlyerIdGetter([]() -> std::string {
        auto* sdk = vendors::attribution::AttributionSdk::Current();
        return sdk ? sdk->GetAttributionUserId() : std::string();
    });
    co_await OrbexSdk::Core::Orbex::Initialize(_analyticsKeys.orbexApiKey, false);
}

engine::Task<void> BootstrapService::BootstrapFirebase() {
    auto* sdk = vendors::analytics::AppAnalyticsSdk::Current();
    // Starting from a failure value sends a missing SDK down the same error path as a failed
    // check.
    vendors::analytics::DependencyStatus status = vendors::analytics::DependencyStatus::UnavailableMissing;
    if (sdk) {
        status = co_await sdk->CheckAndFixDependenciesAsync();
        // Read again because the current instance may have changed during the wait.
        sdk = vendors::analytics::AppAnalyticsSdk::Current();
    }
    if (status != vendors::analytics::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: {0}", status);
    } else {
        engine::Log::Info("Firebase deps checked and fixed");
    }
    if (sdk) {
        sdk->CreateDefaultApp();
    }
}

engine::Task<void> BootstrapService::Chain() {
    Step("project settings");
    SetProjectSettings();

    Step("load screen");
    Get<Navigation::Stack::StackNavigator>()->Push<Core::LoadScreen::LoadScreen>();
    Progress(0.1f);

    Step("app session");
    Get<Core::Services::AppSession::IAppSessionService>()->Bootstrap();
    engine::Log::Info("Bootstrap: session {0}",
                      Get<Core::Services::AppSession::IAppSessionService>()->GetSessionNumber());

    Step("app state, ads pre-start, Firebase");
    // The three tasks are created first and awaited together, so none has to wait for another to
    // finish. They share one step name, so a stop here does not tell which was pending.
    engine::Task<void> appState = Get<Core::Services::AppState::IAppStateService>()->Bootstrap();
    engine::Task<void> adsPreStart = Get<Core::Services::Ads::IAdsService>()->PreBootstrap();
    engine::Task<void> firebase = BootstrapFirebase();
    co_await Awaited(engine::WhenAll(appState, adsPreStart, firebase));

    Step("services SDK");
    co_await Awaited(BootstrapOrbex());

    Step("analytics");
    co_await Awaited(Get<Core::Services::Analytics::IAnalyticsService>()->Bootstrap(false));

    Step("remote config");
    co_await Awaited(Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Bootstrap());
    Progress(0.2f);

    Step("saving");
    co_await Awaited(Get<Core::Services::Saving::ISavingService>()->Bootstrap());

    Step("in-app purchases");
    co_await Awaited(Get<Core::Services::InApp::IInAppService>()->Bootstrap());
    Progress(0.3f);

    Step("ads");
    co_await Awaited(Get<Core::Services::Ads::IAdsService>()->Bootstrap());

    Step("ads monetization");
    Get<Core::Services::Ads::IAdsMonetizationService>()->Bootstrap();
    Progress(0.5f);

    Step("pause");
    // Delay takes the token itself, so it needs no Awaited.
    co_await engine::Delay(PAUSE_SECONDS, _startUp.Token());
    Progress(0.7f);

    Step("timers");
    Get<Core::Services::Timers::ITimersService>()->Bootstrap();

    Step("offer presenting");
    Get<OffersSystem::IOfferPresentingService>()->Bootstrap();

    // The steps just before do not wait, and no Step call precedes the signal. Without this check
    // a stop during them would still announce a finished start.
    _startUp.Token().ThrowIfCancellationRequested();
    engine::Log::Info("Bootstrap: AppBootstrappedSignal (frame {0})", engine::Time::FrameCount());
    Get<engine::SignalBus>()->Fire(Core::Signals::AppBootstrappedSignal{});

    // Runs after the signal's handlers; if one of them stops the start-up, Step throws and the
    // tutorial does not begin.
    Step("tutorial");
    Get<TutorialSystem::ITutorialService>()->Bootstrap();
}

}  // namespace game::Bootstrap
