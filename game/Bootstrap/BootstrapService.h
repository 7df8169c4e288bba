#pragma once

#include <memory>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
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
#include "game/Hud/TutorialSystem/ITutorialService.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {

// Brings every core service up in a fixed order behind the load screen, reporting the progress with
// AppLoadingProgressSignal (0.1, 0.2, 0.3, 0.5, 0.7), and fires AppBootstrappedSignal at the end. The
// chain starts from the container's initialise step and nobody awaits it; an exception in any step ends
// it there and goes to the log as an unhandled error. Each step is logged as it starts.
//
// The chain ends early, without running another step, when the application quits (Application::
// Quitting), when Stop() is called, and when the container's lifetime ends: the step it waits for is
// given up inside that call, whether or not the step itself takes a token, so nothing of the chain runs
// during the teardown that follows. "Bootstrap: stopped during <step>" goes to the log.
//
// The game's teardown, in this order, so that no routine resumes into an object already destroyed
// (catgame's AppMain and GameApplication's destructor keep it):
//  1. Quit: the components' quit callbacks (FocusLossOnQuit first: what is kept on focus loss is kept),
//     then Application::Quitting, which stops this chain.
//  2. The chain is stopped in any case (a GameApplication destroyed without a quit).
//  3. The Runtime shuts down. First every wait still pending is cancelled and every tween ends (its
//     TaskScheduler and TweenManager close): the routines of the components, the services and the vendor
//     objects unwind while everything they use exists, the game scene's services included; a wait
//     started from then on ends at once.
//  4. Then every scene object is destroyed with its callbacks while the project's services exist; the
//     game scene's container goes with its SceneContext.
//  5. The project container is disposed: each container's lifetime ended before its Dispose hooks;
//     the services are released.
//  6. The vendor objects, in reverse order of their making: the services SDK's runtime (its pending
//     saves written first), the attribution and app-analytics SDKs, the device facts, the debug
//     console, the templates and assets; the preferences are saved last.
class BootstrapService final
    : public engine::Uses<
          engine::SignalBus, Core::Services::AppSession::IAppSessionService,
          Core::Services::AppState::IAppStateService, Core::Services::Ads::IAdsService,
          Core::Services::Analytics::IAnalyticsService, Core::Services::RemoteConfig::IRemoteConfigService,
          Core::Services::Saving::ISavingService, Core::Services::InApp::IInAppService,
          Core::Services::Ads::IAdsMonetizationService, Core::Services::Timers::ITimersService,
          OffersSystem::IOfferPresentingService, TutorialSystem::ITutorialService,
          engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">,
          Configs::AnalyticsConfig, engine::Lifetime>,
      public IBootstrapService,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(BootstrapService)

public:
    static constexpr float PAUSE_SECONDS = 0.5f;
    static constexpr int TARGET_FRAME_RATE = 60;

    BootstrapService();

    void Initialize() override;
    void Dispose() override;
    // Starts the chain without waiting for it.
    void Bootstrap();
    void Stop() override;

    static void SetProjectSettings();
    engine::Task<void> BootstrapOrbex();
    static engine::Task<void> BootstrapFirebase();

private:
    engine::Task<void> Run();
    engine::Task<void> Chain();
    // Logs the step as it starts; throws engine::OperationCanceled once the chain is stopped.
    void Step(std::string_view name);
    // `step` as the chain awaits it: given up when the chain is stopped.
    engine::Task<void> Awaited(engine::Task<void> step) const;
    void Progress(float progress);

    Configs::AnalyticsKeys _analyticsKeys;
    // Cancelled by Stop() and with the container's lifetime.
    engine::CancellationTokenSource _startUp;
    engine::EventHandle _quitting;
    std::string_view _step;
};

}  // namespace game::Bootstrap
