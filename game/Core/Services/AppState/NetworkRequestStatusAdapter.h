/*
 * Declares the adapter that the service can hold as an INetworkStatusAdapter when the network
 * state is to come from requests. Its constructor takes both a request time-out and a test
 * interval.
 */
#pragma once

#include "game/Core/Services/AppState/INetworkStatusAdapter.h"
#include "packages/network-status/NetworkStatusChecker.h"

namespace game::Core::Services::AppState {

// The network-status package's request-based checker behind INetworkStatusAdapter.
class NetworkRequestStatusAdapter final : public INetworkStatusAdapter {
public:
    NetworkRequestStatusAdapter(int requestTimeout, int connectionTestInterval);

    bool IsConnected() const override;
    engine::Task<bool> TestActualConnection(int timeout) override;
    engine::EventHandle AddStatusChangeListener(std::function<void(bool)> listener) override;
    bool RemoveStatusChangeListener(engine::EventHandle handle) override;
    void Start() override;
    void Stop() override;

private:
    // Held by value, so the checker lives exactly as long as the adapter.
    Quillo::NetworkStatus::NetworkStatusChecker _checker;
};

}  // namespace game::Core::Services::AppState
