#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"

#include "engine/async/Wait.h"

namespace game::OrbexSdk::Core::Utils {

struct DebounceDispatcher::State {
    int DebounceMs = 0;
    Action PrevDebouncedAction;
};

DebounceDispatcher::DebounceDispatcher(int debounceMs) : _state(std::make_shared<State>()) {
    _state->DebounceMs = debounceMs;
}

void DebounceDispatcher::Dispatch(Action action) {
    _state->PrevDebouncedAction = action;
    RunDebounced(_state, std::move(action)).Forget();
}

engine::Task<> DebounceDispatcher::RunDebounced(std::shared_ptr<State> state, Action action) {
    co_await engine::Delay(static_cast<float>(state->DebounceMs) / 1000.0f);
    if (state->PrevDebouncedAction == action && action && *action) {
        (*action)();
    }
}

}  // namespace game::OrbexSdk::Core::Utils
