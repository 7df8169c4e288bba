/*
 * Polls the engine's reachability and tells listeners about changes. The loop and the direct test
 * both go through Test, which compares the reading with the shared State, so a change is raised
 * once whichever of them sees it first.
 */
#include "game/Core/Services/AppState/NetworkSystemStatusChecker.h"

#include "engine/async/Wait.h"
#include "engine/core/Application.h"

namespace game::Core::Services::AppState {

NetworkSystemStatusChecker::NetworkSystemStatusChecker(int connectionTestInterval)
    : _state(std::make_shared<State>()) {
    _state->connectionTestInterval = connectionTestInterval;
    // Starting from the real reading keeps the first test from raising a change that never
    // happened.
    _state->isConnected = engine::Application::IsInternetReachable();
}

NetworkSystemStatusChecker::~NetworkSystemStatusChecker() {
    // A waiting loop still holds the State; these flags make it end when it wakes.
    _state->alive = false;
    _state->isRunning = false;
}

void NetworkSystemStatusChecker::Start() {
    _state->isRunning = true;
    TestLoop(_state).Forget();
}

void NetworkSystemStatusChecker::Stop() {
    _state->isRunning = false;
}

bool NetworkSystemStatusChecker::IsRunning() const {
    return _state->isRunning;
}

bool NetworkSystemStatusChecker::IsConnected() const {
    return _state->isConnected;
}

bool NetworkSystemStatusChecker::TestActualConnection() {
    return Test(*_state);
}

bool NetworkSystemStatusChecker::Test(State& state) {
    const bool connected = engine::Application::IsInternetReachable();
    if (connected != state.isConnected) {
        // Stored before raising, so a listener that asks IsConnected gets the new value.
        state.isConnected = connected;
        state.onStatusChange.Raise(connected);
    }
    return connected;
}

// Takes the shared pointer by value and uses no member of the checker, so the State stays valid
// across the wait even if the checker is destroyed meanwhile.
engine::Task<void> NetworkSystemStatusChecker::TestLoop(std::shared_ptr<State> state) {
    while (state->alive && state->isRunning) {
        Test(*state);
        co_await engine::Delay(static_cast<float>(state->connectionTestInterval));
    }
}

engine::EventHandle NetworkSystemStatusChecker::AddStatusChangeListener(std::function<void(bool)> listener) {
    return _state->onStatusChange.Add(std::move(listener));
}

bool NetworkSystemStatusChecker::RemoveStatusChangeListener(engine::EventHandle handle) {
    return _state->onStatusChange.Remove(handle);
}

}  // namespace game::Core::Services::AppState
