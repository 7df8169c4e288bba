#pragma once

namespace game::Utils::StateMachine {

// The base of every argument record handed to an entered parameterized state.
class StateArgs {
public:
    virtual ~StateArgs() = default;

protected:
    StateArgs() = default;
};

}  // namespace game::Utils::StateMachine
