#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Id.h"
#include "engine/di/SignalBus.h"
#include "game/Bootstrap/IBootstrapService.h"
#include "game/Configs/AnalyticsConfig.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/AppState/IAppStateService.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/OffersSystem/IOfferPresentingService.h"
#include "game/TutorialSystem/ITutorialService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {

// Brings every core service up in a fixed order behind the load screen, reporting the progress with
// AppLoadingProgressSignal (0.1, 0.2, 0.3, 0.5, 0.7), and fires AppBootstrappedSignal at the end. The
// chain starts from the container's initialise step and nobody awaits it; an exception in any step ends
// it there and goes to the log as an unhandled error. Each step is logged as it starts.
class BootstrapService final : public IBootstrapService, public engine::IInitializable {
    ENGINE_TYPE_NAME(BootstrapService)

public:
    static constexpr float PAUSE_SECONDS = 0.5f;
    static constexpr int TARGET_FRAME_RATE = 60;

    using Inject =
        engine::Deps<engine::SignalBus, Core::Services::AppSession::IAppSessionService,
                     Core::Services::AppState::IAppStateService, Core::Services::Ads::IAdsService,
                     Core::Services::Analytics::IAnalyticsService,
                     Core::Services::RemoteConfig::IRemoteConfigService,
                     Core::Services::Saving::ISavingService, Core::Services::InApp::IInAppService,
                     Core::Services::Ads::IAdsMonetizationService, Core::Services::Timers::ITimersService,
                     OffersSystem::IOfferPresentingService, TutorialSystem::ITutorialService,
                     engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">,
                     Configs::AnalyticsConfig>;
    BootstrapService(std::shared_ptr<engine::SignalBus> signalBus,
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
                     std::shared_ptr<Configs::AnalyticsConfig> analyticsConfig);

    void Initialize() override;
    // Starts the chain without waiting for it.
    void Bootstrap();

    static void SetProjectSettings();
    engine::Task<void> BootstrapOrbex();
    static engine::Task<void> BootstrapFirebase();

private:
    engine::Task<void> Chain();
    void Progress(float progress);

    std::shared_ptr<engine::SignalBus> _signalBus;
    std::shared_ptr<Core::Services::AppSession::IAppSessionService> _appSessionService;
    std::shared_ptr<Core::Services::AppState::IAppStateService> _appStateService;
    std::shared_ptr<Core::Services::Ads::IAdsService> _adsService;
    std::shared_ptr<Core::Services::Analytics::IAnalyticsService> _analyticsService;
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> _remoteConfigService;
    std::shared_ptr<Core::Services::Saving::ISavingService> _savingService;
    std::shared_ptr<Core::Services::InApp::IInAppService> _inAppService;
    std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> _adsMonetizationService;
    std::shared_ptr<Core::Services::Timers::ITimersService> _timersService;
    std::shared_ptr<OffersSystem::IOfferPresentingService> _offerPresentingService;
    std::shared_ptr<TutorialSystem::ITutorialService> _tutorialService;
    std::shared_ptr<Navigation::Stack::StackNavigator> _stackNavigator;
    Configs::AnalyticsKeys _analyticsKeys;
};

}  // namespace game::Bootstrap
