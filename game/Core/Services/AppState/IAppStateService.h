#pragma once

#include "engine/async/Task.h"

namespace game::Core::Services::AppState {

// Focus, pause, quit and network state, turned into signals and "app" events.
class IAppStateService {
public:
    virtual ~IAppStateService() = default;

    virtual bool HasFocus() const = 0;
    virtual bool HasNetworkConnection() const = 0;
    // Starts the focus, pause and quit reporting and the network set-up; completes at once.
    virtual engine::Task<void> Bootstrap() = 0;
    // The checker's test with `timeout` seconds, once the network set-up has made it; false before.
    virtual engine::Task<bool> TestNetworkConnection(int timeout) = 0;
};

}  // namespace game::Core::Services::AppState
