/*
 * Lets the app state service use the reachability checker through the common adapter interface.
 * Calls go straight to the checker, except that its immediate test result is wrapped in a task.
 */
#include "game/Core/Services/AppState/NetworkSystemStatusAdapter.h"

namespace game::Core::Services::AppState {

NetworkSystemStatusAdapter::NetworkSystemStatusAdapter(int connectionTestInterval)
    : _checker(connectionTestInterval) {}

bool NetworkSystemStatusAdapter::IsConnected() const {
    return _checker.IsConnected();
}

// Reading the reachability involves no waiting, so the time-out has no use and the task is already
// completed when returned.
engine::Task<bool> NetworkSystemStatusAdapter::TestActualConnection(int /*timeout*/) {
    return engine::Task<bool>::FromResult(_checker.TestActualConnection());
}

engine::EventHandle NetworkSystemStatusAdapter::AddStatusChangeListener(std::function<void(bool)> listener) {
    return _checker.AddStatusChangeListener(std::move(listener));
}

bool NetworkSystemStatusAdapter::RemoveStatusChangeListener(engine::EventHandle handle) {
    return _checker.RemoveStatusChangeListener(handle);
}

void NetworkSystemStatusAdapter::Start() {
    _checker.Start();
}

void NetworkSystemStatusAdapter::Stop() {
    _checker.Stop();
}

}  // namespace game::Core::Services::AppState
