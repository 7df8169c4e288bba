#include "game/Bootstrap/BootstrapService.h"

#include "engine/async/Wait.h"
#include "engine/async/WhenAll.h"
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

namespace {

void Step(std::string_view name) {
    engine::Log::Info("Bootstrap: {0}", name);
}

}  // namespace

BootstrapService::BootstrapService(
    std::shared_ptr<engine::SignalBus> signalBus,
    std::shared_ptr<Core::Services::AppSession::IAppSessionService> appSessionService,
    std::shared_ptr<Core::Services::AppState::IAppStateService> appStateService,
    std::shared_ptr<Core::Services::Ads::IAdsService> adsService,
    std::shared_ptr<Core::Services::Analytics::IAnalyticsService> analyticsService,
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remoteConfigService,
    std::shared_ptr<Core::Services::Saving::ISavingService> savingService,
    std::shared_ptr<Core::Services::InApp::IInAppService> inAppService,
    std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> adsMonetizationService,
    std::shared_ptr<Core::Services::Timers::ITimersService> timersService,
    std::shared_ptr<OffersSystem::IOfferPresentingService> offerPresentingService,
    std::shared_ptr<TutorialSystem::ITutorialService> tutorialService,
    std::shared_ptr<Navigation::Stack::StackNavigator> stackNavigator,
    std::shared_ptr<Configs::AnalyticsConfig> analyticsConfig)
    : _signalBus(std::move(signalBus)),
      _appSessionService(std::move(appSessionService)),
      _appStateService(std::move(appStateService)),
      _adsService(std::move(adsService)),
      _analyticsService(std::move(analyticsService)),
      _remoteConfigService(std::move(remoteConfigService)),
      _savingService(std::move(savingService)),
      _inAppService(std::move(inAppService)),
      _adsMonetizationService(std::move(adsMonetizationService)),
      _timersService(std::move(timersService)),
      _offerPresentingService(std::move(offerPresentingService)),
      _tutorialService(std::move(tutorialService)),
      _stackNavigator(std::move(stackNavigator)),
      _analyticsKeys(analyticsConfig->AndroidAnalyticsKeys()) {}

void BootstrapService::Initialize() {
    Bootstrap();
}

void BootstrapService::Bootstrap() {
    Chain().Forget();
}

void BootstrapService::SetProjectSettings() {
    engine::Input::SetMultiTouchEnabled(false);
    engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void BootstrapService::Progress(float progress) {
    engine::Log::Info("Bootstrap: progress {0}", progress);
    _signalBus->Fire(Core::Signals::AppLoadingProgressSignal(progress));
}

engine::Task<void> BootstrapService::BootstrapOrbex() {
    OrbexSdk::Core::Orbex::SetAppsFlyerIdGetter([]() -> std::string {
        auto* sdk = vendors::attribution::AttributionSdk::Current();
        return sdk ? sdk->GetAttributionUserId() : std::string();
    });
    co_await OrbexSdk::Core::Orbex::Initialize(_analyticsKeys.orbexApiKey, false);
}

engine::Task<void> BootstrapService::BootstrapFirebase() {
    auto* sdk = vendors::analytics::AppAnalyticsSdk::Current();
    vendors::analytics::DependencyStatus status = vendors::analytics::DependencyStatus::UnavailableMissing;
    if (sdk) {
        status = co_await sdk->CheckAndFixDependenciesAsync();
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
    _stackNavigator->Push<Core::LoadScreen::LoadScreen>();
    Progress(0.1f);

    Step("app session");
    _appSessionService->Bootstrap();
    engine::Log::Info("Bootstrap: session {0}", _appSessionService->GetSessionNumber());

    Step("app state, ads pre-start, Firebase");
    engine::Task<void> appState = _appStateService->Bootstrap();
    engine::Task<void> adsPreStart = _adsService->PreBootstrap();
    engine::Task<void> firebase = BootstrapFirebase();
    co_await engine::WhenAll(appState, adsPreStart, firebase);

    Step("services SDK");
    co_await BootstrapOrbex();

    Step("analytics");
    co_await _analyticsService->Bootstrap(false);

    Step("remote config");
    co_await _remoteConfigService->Bootstrap();
    Progress(0.2f);

    Step("saving");
    co_await _savingService->Bootstrap();

    Step("in-app purchases");
    co_await _inAppService->Bootstrap();
    Progress(0.3f);

    Step("ads");
    co_await _adsService->Bootstrap();

    Step("ads monetization");
    _adsMonetizationService->Bootstrap();
    Progress(0.5f);

    Step("pause");
    co_await engine::Delay(PAUSE_SECONDS);
    Progress(0.7f);

    Step("timers");
    _timersService->Bootstrap();

    Step("offer presenting");
    _offerPresentingService->Bootstrap();

    engine::Log::Info("Bootstrap: AppBootstrappedSignal (frame {0})", engine::Time::FrameCount());
    _signalBus->Fire(Core::Signals::AppBootstrappedSignal{});

    Step("tutorial");
    _tutorialService->Bootstrap();
}

}  // namespace game::Bootstrap
