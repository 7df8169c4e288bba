#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "game/Utils/StateMachine/StateArgs.h"
#include "game/Utils/StateMachine/StateBase.h"

namespace game::Utils::StateMachine {

// A state entered with an argument record. Derived states override the argument-less OnEntry and read
// `args`; the machine enters them through OnEntry(enterArgs).
template <class TK>
class ParameterizedStateBase : public StateBase {
    static_assert(std::is_base_of_v<StateArgs, TK>, "state arguments derive from StateArgs");

public:
    // Stores the arguments, then runs the argument-less OnEntry. Not virtual, so that a derived state
    // overriding OnEntry() does not hide it from the machine.
    void OnEntry(std::shared_ptr<TK> enterArgs) {
        args = std::move(enterArgs);
        OnEntry();
    }
    using StateBase::OnEntry;

protected:
    // The arguments of the latest entry; null until the first.
    std::shared_ptr<TK> args;
};

}  // namespace game::Utils::StateMachine
