#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"

namespace game::Core::Services::AppState {

// A network checker as the app state service drives it.
class INetworkStatusAdapter {
public:
    virtual ~INetworkStatusAdapter() = default;
    virtual bool IsConnected() const = 0;
    // Tests the connection now (time-out in seconds) and answers the new state.
    virtual engine::Task<bool> TestActualConnection(int timeout) = 0;
    virtual engine::EventHandle AddStatusChangeListener(std::function<void(bool)> listener) = 0;
    virtual bool RemoveStatusChangeListener(engine::EventHandle handle) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};

}  // namespace game::Core::Services::AppState
