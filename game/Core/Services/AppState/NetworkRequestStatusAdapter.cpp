/*
 * Lets the app state service use the request-based checker through the common adapter interface by
 * passing each call on to it. No state is kept here, so the connection state and the listeners are
 * the checker's own.
 */
#include "game/Core/Services/AppState/NetworkRequestStatusAdapter.h"

namespace game::Core::Services::AppState {

NetworkRequestStatusAdapter::NetworkRequestStatusAdapter(int requestTimeout, int connectionTestInterval)
    : _checker(requestTimeout, connectionTestInterval) {}

bool NetworkRequestStatusAdapter::IsConnected() const {
    return _checker.IsConnected();
}

// The time-out counts for this single test; the constructor's requestTimeout is handed to the
// checker separately.
engine::Task<bool> NetworkRequestStatusAdapter::TestActualConnection(int timeout) {
    return _checker.TestActualConnection(timeout);
}

engine::EventHandle NetworkRequestStatusAdapter::AddStatusChangeListener(std::function<void(bool)> listener) {
    return _checker.AddStatusChangeListener(std::move(listener));
}

bool NetworkRequestStatusAdapter::RemoveStatusChangeListener(engine::EventHandle handle) {
    return _checker.RemoveStatusChangeListener(handle);
}

void NetworkRequestStatusAdapter::Start() {
    _checker.Start();
}

void NetworkRequestStatusAdapter::Stop() {
    _checker.Stop();
}

}  // namespace game::Core::Services::AppState
