#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/AppState/AppPauseEventProvider.h"
#include "game/Core/Services/AppState/AppQuitEventProvider.h"
#include "game/Core/Services/AppState/IAppStateService.h"
#include "game/Core/Services/AppState/INetworkStatusAdapter.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"

namespace game::Core::Services::AppState {

// Focus changes send ("app", "foreground"/"background") and fire AppStateChangeSignal; pauses fire
// AppPauseSignal; a quit sends ("app", "quit") and fires AppQuitSignal. After a focus loss's and a quit's
// event, the analytics' pending saves are flushed into the store, before the signal makes it saved. Once the
// remote configuration is ready, "networkStatusByRequest" chooses the request-based or the reachability
// checker, whose changes fire AppNetworkStatusChangeSignal.
class AppStateService final
    : public engine::Uses<engine::SignalBus, engine::DiContainer, RemoteConfig::IRemoteConfigService,
                          Analytics::IAnalyticsService>,
      public IAppStateService,
      public engine::ILateDisposable,
      public std::enable_shared_from_this<AppStateService> {
    ENGINE_TYPE_NAME(AppStateService)

public:
    static constexpr int REQUEST_TIMEOUT_SECONDS = 5;
    static constexpr int CONNECTION_TEST_INTERVAL_SECONDS = 7;
    static constexpr int FIRST_TEST_TIMEOUT_SECONDS = 3;

    AppStateService();

    bool HasFocus() const override { return _hasFocus; }
    bool HasNetworkConnection() const override { return _hasNetworkConnection; }
    engine::Task<void> Bootstrap() override;
    engine::Task<bool> TestNetworkConnection(int timeout) override;
    void LateDispose() override;

    INetworkStatusAdapter* NetworkStatusAdapter() const { return _networkStatusAdapter.get(); }

private:
    static engine::Task<void> SetupNetwork(std::weak_ptr<AppStateService> self);
    void AppStateChangeListener(bool hasFocus);
    void HandleAppPauseEvent(bool paused);
    void HandleAppQuitEvent();
    void NetworkStatusChangeListener(bool isConnected);

    std::unique_ptr<INetworkStatusAdapter> _networkStatusAdapter;
    engine::EventHandle _networkListener;
    engine::EventHandle _focusListener;
    engine::Ref<AppQuitEventProvider> _quitProvider;
    engine::Ref<AppPauseEventProvider> _pauseProvider;
    bool _hasFocus = false;
    bool _hasNetworkConnection = false;
    bool _requestableCheckNetworkStatus = false;
    bool _disposed = false;
};

}  // namespace game::Core::Services::AppState
