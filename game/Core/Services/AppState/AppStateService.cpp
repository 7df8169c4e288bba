/*
 * Turns engine callbacks and network checks into stored state, analytics events and signals.
 * Bootstrap hooks up focus, pause and quit at once, while the network part runs on its own as a
 * coroutine that waits for the remote configuration. LateDispose undoes the hooks and sets a flag
 * that makes a set-up still waiting give up.
 */
#include "game/Core/Services/AppState/AppStateService.h"

#include "engine/core/Application.h"
#include "game/Core/Services/AppState/NetworkRequestStatusAdapter.h"
#include "game/Core/Services/AppState/NetworkSystemStatusAdapter.h"
#include "game/Core/Signals/AppNetworkStatusChangeSignal.h"
#include "game/Core/Signals/AppPauseSignal.h"
#include "game/Core/Signals/AppQuitSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"

namespace game::Core::Services::AppState {

AppStateService::AppStateService() : _hasFocus(engine::Application::IsFocused()) {}

engine::Task<void> AppStateService::Bootstrap() {
    // Not awaited, so start-up doesn't wait for the remote configuration. The service must be
    // owned by a shared_ptr here, or the weak pointer is empty and the set-up returns at once.
    SetupNetwork(weak_from_this()).Forget();
    AppQuitEventProvider& quit =
        Get<engine::DiContainer>()->InstantiateComponentOnNewGameObject<AppQuitEventProvider>();
    AppPauseEventProvider& pause =
        Get<engine::DiContainer>()->InstantiateComponentOnNewGameObject<AppPauseEventProvider>();
    quit.SetHandler([this] { HandleAppQuitEvent(); });
    pause.SetHandler([this](bool paused) { HandleAppPauseEvent(paused); });
    _quitProvider = engine::Ref<AppQuitEventProvider>(quit);
    _pauseProvider = engine::Ref<AppPauseEventProvider>(pause);
    _focusListener = engine::Application::FocusChanged().Add(this, &AppStateService::AppStateChangeListener);
    return engine::Task<void>::Completed();
}

// Static and given a weak pointer, so a waiting set-up doesn't keep the service alive. Each lock
// lasts for one block only, and the service is locked again after every wait.
engine::Task<void> AppStateService::SetupNetwork(std::weak_ptr<AppStateService> weak) {
    std::shared_ptr<RemoteConfig::IRemoteConfigService> remoteConfig;
    if (auto self = weak.lock()) {
        remoteConfig = self->Get<RemoteConfig::IRemoteConfigService>();
    } else {
        co_return;
    }
    co_await remoteConfig->InitializationAwaiter();
    INetworkStatusAdapter* adapter = nullptr;
    // The service can be disposed yet still owned elsewhere, so a successful lock alone isn't
    // enough to go on.
    if (auto self = weak.lock(); self && !self->_disposed) {
        self->_requestableCheckNetworkStatus =
            remoteConfig->Get(RemoteConfig::RemoteKeys::NetworkStatusByRequest);
        if (self->_requestableCheckNetworkStatus) {
            self->_networkStatusAdapter = std::make_unique<NetworkRequestStatusAdapter>(
                REQUEST_TIMEOUT_SECONDS, CONNECTION_TEST_INTERVAL_SECONDS);
        } else {
            self->_networkStatusAdapter =
                std::make_unique<NetworkSystemStatusAdapter>(CONNECTION_TEST_INTERVAL_SECONDS);
        }
        adapter = self->_networkStatusAdapter.get();
        self->_hasNetworkConnection = adapter->IsConnected();
    } else {
        co_return;
    }
    const bool connected = co_await adapter->TestActualConnection(FIRST_TEST_TIMEOUT_SECONDS);
    if (auto self = weak.lock(); self && !self->_disposed) {
        self->_hasNetworkConnection = connected;
        // Added after the first test, whose result is therefore stored without firing the signal:
        // going from false to true here is visible only through HasNetworkConnection.
        self->_networkListener = adapter->AddStatusChangeListener(
            [raw = self.get()](bool isConnected) { raw->NetworkStatusChangeListener(isConnected); });
        adapter->Start();
    }
}

engine::Task<bool> AppStateService::TestNetworkConnection(int timeout) {
    if (!_networkStatusAdapter) {
        return engine::Task<bool>::FromResult(false);
    }
    return _networkStatusAdapter->TestActualConnection(timeout);
}

void AppStateService::AppStateChangeListener(bool hasFocus) {
    _hasFocus = hasFocus;
    Get<Analytics::IAnalyticsService>()->TrackEvent("app", hasFocus ? "foreground" : "background");
    if (!hasFocus) {
        // The store is saved on focus loss (the signal below): the queued events must be in it.
        Get<Analytics::IAnalyticsService>()->FlushPendingSaves();
    }
    // The state is set before this, so a receiver that asks HasFocus gets the new value.
    Get<engine::SignalBus>()->Fire(Signals::AppStateChangeSignal(_hasFocus));
}

void AppStateService::HandleAppPauseEvent(bool paused) {
    Get<engine::SignalBus>()->Fire(Signals::AppPauseSignal(paused));
}

void AppStateService::HandleAppQuitEvent() {
    Get<Analytics::IAnalyticsService>()->TrackEvent("app", "quit");
    Get<Analytics::IAnalyticsService>()->FlushPendingSaves();
    Get<engine::SignalBus>()->Fire(Signals::AppQuitSignal{});
}

void AppStateService::NetworkStatusChangeListener(bool isConnected) {
    _hasNetworkConnection = isConnected;
    Get<engine::SignalBus>()->Fire(Signals::AppNetworkStatusChangeSignal(isConnected));
}

// The focus, pause and quit callbacks hold a raw pointer to this service, so they must be detached
// before it is destroyed. The adapter is null when the set-up hasn't got that far, and either
// provider may already be gone.
void AppStateService::LateDispose() {
    _disposed = true;
    if (_networkStatusAdapter) {
        _networkStatusAdapter->Stop();
        _networkStatusAdapter->RemoveStatusChangeListener(_networkListener);
    }
    engine::Application::FocusChanged().Remove(_focusListener);
    if (auto* quit = _quitProvider.Get()) {
        quit->SetHandler({});
    }
    if (auto* pause = _pauseProvider.Get()) {
        pause->SetHandler({});
    }
}

}  // namespace game::Core::Services::AppState
