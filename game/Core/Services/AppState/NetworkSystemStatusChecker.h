#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace game::Core::Services::AppState {

// The network state as the engine's internet reachability (any reachability counts as connected),
// read every `connectionTestInterval` seconds of scaled game time while running.
class NetworkSystemStatusChecker {
public:
    explicit NetworkSystemStatusChecker(int connectionTestInterval);
    ~NetworkSystemStatusChecker();
    NetworkSystemStatusChecker(const NetworkSystemStatusChecker&) = delete;
    NetworkSystemStatusChecker& operator=(const NetworkSystemStatusChecker&) = delete;

    // Starts the test loop: a test at once, then one after every interval, while running.
    void Start();
    // The loop ends after its current wait.
    void Stop();
    bool IsRunning() const;
    bool IsConnected() const;

    // Reads the reachability; tells the listeners when it differs from the state, and answers it.
    bool TestActualConnection();

    engine::EventHandle AddStatusChangeListener(std::function<void(bool)> listener);
    bool RemoveStatusChangeListener(engine::EventHandle handle);

private:
    struct State {
        int connectionTestInterval = 0;
        bool isRunning = false;
        bool isConnected = false;
        bool alive = true;
        engine::Event<bool> onStatusChange;
    };
    static bool Test(State& state);
    static engine::Task<void> TestLoop(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

}  // namespace game::Core::Services::AppState
