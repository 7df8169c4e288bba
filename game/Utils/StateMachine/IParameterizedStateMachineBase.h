#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/TypeKey.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Utils::StateMachine {

// A machine whose switches hand the entered state an argument record and wait for the old state's exit.
template <class T, class TK>
class IParameterizedStateMachineBase {
public:
    using StateChanged = std::function<void(const std::shared_ptr<T>&)>;

    virtual ~IParameterizedStateMachineBase() = default;

    virtual const StateChanged& OnStateChanged() const = 0;
    virtual void SetOnStateChanged(StateChanged callback) = 0;
    virtual const engine::IReadOnlyReactiveProperty<std::shared_ptr<T>>& CurrentState() const = 0;

    // Fire and forget: the switch runs synchronously up to the old state's pending exit; its errors are
    // the task's (logged as unobserved when nobody reads them).
    template <class TState>
    engine::Task<> SetState(std::shared_ptr<TK> args) {
        return SetState(engine::TypeKey::Of<TState>(), std::move(args));
    }
    virtual engine::Task<> SetState(const engine::TypeKey& state, std::shared_ptr<TK> args) = 0;
};

}  // namespace game::Utils::StateMachine
