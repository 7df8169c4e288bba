#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ILateDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Utils/StateMachine/IParameterizedStateMachineBase.h"
#include "game/Utils/StateMachine/ParameterizedStateBase.h"
#include "game/Utils/StateMachine/StateMessages.h"

namespace game::Utils::StateMachine {

// The parameterized machine: every entered state gets an argument record, and a switch waits for the
// old state's exit before it enters the new state. Misuse (a missing or duplicate state) is logged at
// information level and ignored. Switches are not serialised: the last one to finish its wait wins.
template <class T, class TK>
class ParameterizedStateMachineBase : public IParameterizedStateMachineBase<T, TK>,
                                      public engine::ILateDisposable {
    static_assert(std::is_base_of_v<ParameterizedStateBase<TK>, T>,
                  "the states of a parameterized machine derive from ParameterizedStateBase<TK>");

public:
    using typename IParameterizedStateMachineBase<T, TK>::StateChanged;
    using IParameterizedStateMachineBase<T, TK>::SetState;

    const StateChanged& OnStateChanged() const override { return _onStateChanged; }
    void SetOnStateChanged(StateChanged callback) override { _onStateChanged = std::move(callback); }
    const engine::IReadOnlyReactiveProperty<std::shared_ptr<T>>& CurrentState() const override {
        return _currentState.AsReadOnly();
    }

    engine::Task<> SetState(const engine::TypeKey& stateClass, std::shared_ptr<TK> args) override {
        return Switch(stateClass, std::move(args));
    }

    // Exits the current state, not awaited.
    void LateDispose() override {
        if (const std::shared_ptr<T> current = _currentState.Value()) {
            current->OnExit().Forget();
        }
    }

protected:
    explicit ParameterizedStateMachineBase(std::shared_ptr<engine::DiContainer> container)
        : _diContainer(std::move(container)) {}

    void AddState(std::shared_ptr<T> state) {
        if (std::find(_states.begin(), _states.end(), state) != _states.end()) {
            engine::Log::Info(StateExistsMessage(state->GetTypeName()));
            return;
        }
        _states.push_back(std::move(state));
    }

    // Enters the state with `args` without exiting the current one.
    template <class TState>
    void SetInitialState(std::shared_ptr<TK> args) {
        std::shared_ptr<T> state = Find(engine::TypeKey::Of<TState>());
        if (!state) {
            return;
        }
        _currentState.SetValue(state);
        Enter(*state, std::move(args));
        if (_onStateChanged) {
            _onStateChanged(state);
        }
    }

    std::vector<std::shared_ptr<T>> _states;
    std::shared_ptr<engine::DiContainer> _diContainer;

private:
    engine::Task<> Switch(engine::TypeKey stateClass, std::shared_ptr<TK> args) {
        std::shared_ptr<T> next = Find(stateClass);
        if (!next) {
            co_return;
        }
        if (const std::shared_ptr<T> current = _currentState.Value()) {
            const engine::CancellationToken alive = _lifetime.Token();
            co_await current->OnExit();
            if (alive.IsCancellationRequested()) {
                co_return;  // the machine is gone
            }
        }
        _currentState.SetValue(next);
        Enter(*next, std::move(args));
        if (_onStateChanged) {
            _onStateChanged(next);
        }
    }

    // Through the base, so that a state overriding OnEntry() does not hide the argument form.
    static void Enter(T& state, std::shared_ptr<TK> args) {
        static_cast<ParameterizedStateBase<TK>&>(state).OnEntry(std::move(args));
    }

    // The first state, in registration order, of exactly the requested class; logged when absent.
    std::shared_ptr<T> Find(const engine::TypeKey& stateClass) const {
        for (const std::shared_ptr<T>& state : _states) {
            if (std::type_index(typeid(*state)) == stateClass.index) {
                return state;
            }
        }
        engine::Log::Info(StateNotFoundMessage(stateClass.name));
        return nullptr;
    }

    engine::ReactiveProperty<std::shared_ptr<T>> _currentState;
    StateChanged _onStateChanged;
    engine::Lifetime _lifetime;
};

}  // namespace game::Utils::StateMachine
