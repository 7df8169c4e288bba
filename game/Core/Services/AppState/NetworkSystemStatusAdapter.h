/*
 * Declares the adapter that the service can hold as an INetworkStatusAdapter when the network
 * state is to come from the engine's reachability. It takes only a test interval, as no request is
 * sent.
 */
#pragma once

#include "game/Core/Services/AppState/INetworkStatusAdapter.h"
#include "game/Core/Services/AppState/NetworkSystemStatusChecker.h"

namespace game::Core::Services::AppState {

// The reachability-based checker behind INetworkStatusAdapter.
class NetworkSystemStatusAdapter final : public INetworkStatusAdapter {
public:
    explicit NetworkSystemStatusAdapter(int connectionTestInterval);

    bool IsConnected() const override;
    engine::Task<bool> TestActualConnection(int timeout) override;
    engine::EventHandle AddStatusChangeListener(std::function<void(bool)> listener) override;
    bool RemoveStatusChangeListener(engine::EventHandle handle) override;
    void Start() override;
    void Stop() override;

private:
    // Held by value: destroying the adapter runs the checker's destructor, which ends the test
    // loop.
    NetworkSystemStatusChecker _checker;
};

}  // namespace game::Core::Services::AppState
