#pragma once

#include <functional>
#include <memory>

#include "engine/core/TypeKey.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Utils::StateMachine {

// A machine that switches synchronously between registered states, selected by class.
template <class T>
class IStateMachineBase {
public:
    using StateChanged = std::function<void(const std::shared_ptr<T>&)>;

    virtual ~IStateMachineBase() = default;

    // One assignable callback, called with every state entered (assigning replaces the previous one).
    virtual const StateChanged& OnStateChanged() const = 0;
    virtual void SetOnStateChanged(StateChanged callback) = 0;
    // The current state (null before the first); an observer gets it at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<std::shared_ptr<T>>& CurrentState() const = 0;

    template <class TState>
    void SetState() {
        SetState(engine::TypeKey::Of<TState>());
    }
    virtual void SetState(const engine::TypeKey& state) = 0;
};

}  // namespace game::Utils::StateMachine
