#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/TypeKey.h"
#include "game/Utils/StateMachine/StateBase.h"

namespace game::Utils::StateMachine {

// An immutable (from, to, condition) record between two state classes. No machine reads it.
template <class TState>
class Transition {
    static_assert(std::is_base_of_v<StateBase, TState>, "transitions join states");

public:
    Transition(engine::TypeKey from, engine::TypeKey to, std::function<bool()> condition)
        : _from(from), _to(to), _condition(std::move(condition)) {}

    const engine::TypeKey& From() const noexcept { return _from; }
    const engine::TypeKey& To() const noexcept { return _to; }
    const std::function<bool()>& Condition() const noexcept { return _condition; }

    // True without a condition, else the condition's result.
    bool CanTransition() const { return !_condition || _condition(); }

private:
    engine::TypeKey _from;
    engine::TypeKey _to;
    std::function<bool()> _condition;
};

}  // namespace game::Utils::StateMachine
