#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ILateDisposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Utils/StateMachine/IStateMachineBase.h"
#include "game/Utils/StateMachine/StateBase.h"
#include "game/Utils/StateMachine/StateMessages.h"

namespace game::Utils::StateMachine {

// The plain machine: synchronous switches that do not wait for the old state's exit. Misuse (a missing
// or duplicate state) throws std::invalid_argument. A derived class registers its states, usually made
// through `diContainer`, then calls SetInitialState once.
template <class T>
class StateMachineBase : public IStateMachineBase<T>, public engine::ILateDisposable {
    static_assert(std::is_base_of_v<StateBase, T>, "the states of a machine derive from StateBase");

public:
    using typename IStateMachineBase<T>::StateChanged;
    using IStateMachineBase<T>::SetState;

    const StateChanged& OnStateChanged() const override { return _onStateChanged; }
    void SetOnStateChanged(StateChanged callback) override { _onStateChanged = std::move(callback); }
    const engine::IReadOnlyReactiveProperty<std::shared_ptr<T>>& CurrentState() const override {
        return _currentState.AsReadOnly();
    }

    // Exits the current state (not awaited), then enters the requested one.
    void SetState(const engine::TypeKey& stateClass) override {
        std::shared_ptr<T> next = FindOrThrow(stateClass);
        if (const std::shared_ptr<T> current = _currentState.Value()) {
            current->OnExit().Forget();
        }
        _currentState.SetValue(next);
        next->OnEntry();
        if (_onStateChanged) {
            _onStateChanged(next);
        }
    }

    // Exits the current state, not awaited.
    void LateDispose() override {
        if (const std::shared_ptr<T> current = _currentState.Value()) {
            current->OnExit().Forget();
        }
    }

protected:
    explicit StateMachineBase(std::shared_ptr<engine::DiContainer> container)
        : diContainer(std::move(container)) {}

    void AddState(std::shared_ptr<T> state) {
        if (std::find(states.begin(), states.end(), state) != states.end()) {
            throw std::invalid_argument(StateExistsMessage(state->GetTypeName()));
        }
        states.push_back(std::move(state));
    }

    // Enters the state without exiting the current one.
    template <class TState>
    void SetInitialState() {
        std::shared_ptr<T> state = FindOrThrow(engine::TypeKey::Of<TState>());
        _currentState.SetValue(state);
        state->OnEntry();
        if (_onStateChanged) {
            _onStateChanged(state);
        }
    }

    std::vector<std::shared_ptr<T>> states;
    std::shared_ptr<engine::DiContainer> diContainer;

private:
    // The first state, in registration order, of exactly the requested class.
    std::shared_ptr<T> FindOrThrow(const engine::TypeKey& stateClass) const {
        for (const std::shared_ptr<T>& state : states) {
            if (std::type_index(typeid(*state)) == stateClass.index) {
                return state;
            }
        }
        throw std::invalid_argument(StateNotFoundMessage(stateClass.name));
    }

    engine::ReactiveProperty<std::shared_ptr<T>> _currentState;
    StateChanged _onStateChanged;
};

}  // namespace game::Utils::StateMachine
