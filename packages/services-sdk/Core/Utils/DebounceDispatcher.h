#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"

namespace game::OrbexSdk::Core::Utils {

// Runs an action a fixed time (scaled game time on the frame loop) after it was dispatched, unless
// another action was dispatched meanwhile. Actions are compared by identity (the pointer): a caller
// that makes a new action for every request gets a burst coalesced into its last request; a caller that
// passes one shared action gets one run per request. An error from the action is logged as an
// unhandled error of the background task; the dispatcher stays usable. Main thread only.
//
// A dispatcher made while an OrbexRuntime is current belongs to it: the runtime's FlushPendingSaves runs
// the action still waiting at once (the app does so on focus loss and on quit, when the waits would
// never end), and the delayed run then does nothing.
class DebounceDispatcher {
public:
    using Action = std::shared_ptr<const std::function<void()>>;

    static Action MakeAction(std::function<void()> action) {
        return std::make_shared<const std::function<void()>>(std::move(action));
    }

    explicit DebounceDispatcher(int debounceMs);

    // Returns at once; the wait runs on the frame loop.
    void Dispatch(Action action);

    // Runs the action that waits, if any, now; its delayed run does nothing. An error from the action
    // is logged. True when an action ran.
    bool Flush();
    bool HasPending() const;

    struct State;

private:
    static engine::Task<> RunDebounced(std::shared_ptr<State> state, Action action);

    std::shared_ptr<State> _state;
};

}  // namespace game::OrbexSdk::Core::Utils
