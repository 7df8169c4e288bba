#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Id.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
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
class BootstrapService final
    : public engine::Uses<
          engine::SignalBus, Core::Services::AppSession::IAppSessionService,
          Core::Services::AppState::IAppStateService, Core::Services::Ads::IAdsService,
          Core::Services::Analytics::IAnalyticsService, Core::Services::RemoteConfig::IRemoteConfigService,
          Core::Services::Saving::ISavingService, Core::Services::InApp::IInAppService,
          Core::Services::Ads::IAdsMonetizationService, Core::Services::Timers::ITimersService,
          OffersSystem::IOfferPresentingService, TutorialSystem::ITutorialService,
          engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">,
          Configs::AnalyticsConfig>,
      public IBootstrapService,
      public engine::IInitializable {
    ENGINE_TYPE_NAME(BootstrapService)

public:
    static constexpr float PAUSE_SECONDS = 0.5f;
    static constexpr int TARGET_FRAME_RATE = 60;

    BootstrapService();

    void Initialize() override;
    // Starts the chain without waiting for it.
    void Bootstrap();

    static void SetProjectSettings();
    engine::Task<void> BootstrapOrbex();
    static engine::Task<void> BootstrapFirebase();

private:
    engine::Task<void> Chain();
    void Progress(float progress);

    Configs::AnalyticsKeys _analyticsKeys;
};

}  // namespace game::Bootstrap
