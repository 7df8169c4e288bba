/*
 * Keeps the latest action and the number of its due runs in a state that the dispatcher shares
 * with its waiting coroutines. Dispatch records the request and starts a detached wait; after the
 * wait the action runs only if it is still the latest and a run is still due. The runtime gets a
 * weak reference, so its flush callback does not keep the state alive.
 */
#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"

#include <exception>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"

namespace game::OrbexSdk::Core::Utils {

struct DebounceDispatcher::State {
    int DebounceMs = 0;
    Action PrevDebouncedAction;
    // Delayed runs of PrevDebouncedAction still due (one per Dispatch of that same action).
    int PendingRuns = 0;

    bool Flush() {
        if (PendingRuns == 0) {
            return false;
        }
        // Reset before the action runs, so a Dispatch made from inside the action is not wiped out
        // afterwards.
        PendingRuns = 0;
        const Action action = PrevDebouncedAction;
        try {
            if (action && *action) {
                (*action)();
            }
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "DebounceDispatcher flush");
        }
        return true;
    }
};

DebounceDispatcher::DebounceDispatcher(int debounceMs) : _state(std::make_shared<State>()) {
    _state->DebounceMs = debounceMs;
    if (OrbexRuntime* runtime = OrbexRuntime::TryCurrent()) {
        runtime->AddPendingSave([weak = std::weak_ptr<State>(_state)] {
            const std::shared_ptr<State> state = weak.lock();
            return state && state->Flush();
        });
    }
}

void DebounceDispatcher::Dispatch(Action action) {
    if (action == _state->PrevDebouncedAction) {
        ++_state->PendingRuns;
    } else {
        _state->PrevDebouncedAction = action;
        _state->PendingRuns = 1;
    }
    RunDebounced(_state, std::move(action)).Forget();
}

bool DebounceDispatcher::Flush() {
    return _state->Flush();
}

bool DebounceDispatcher::HasPending() const {
    return _state->PendingRuns > 0;
}

engine::Task<> DebounceDispatcher::RunDebounced(std::shared_ptr<State> state, Action action) {
    co_await engine::Delay(static_cast<float>(state->DebounceMs) / 1000.0f);
    if (state->PrevDebouncedAction == action && state->PendingRuns > 0 && action && *action) {
        // Counted down before the call, so an action that throws has still used up its run.
        --state->PendingRuns;
        (*action)();
    }
}

}  // namespace game::OrbexSdk::Core::Utils
