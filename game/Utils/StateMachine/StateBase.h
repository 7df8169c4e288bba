#pragma once

#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"

// Declares a state class's stable name (used for lookups and messages). Repeat it in every concrete state.
#define GAME_STATE(Name)                                     \
    ENGINE_TYPE_NAME(Name)                                   \
    std::string_view GetTypeName() const noexcept override { \
        return #Name;                                        \
    }

namespace game::Utils::StateMachine {

// A state of a machine: entered when it becomes current, exited when it stops being current.
class StateBase : public engine::IDisposable {
public:
    ~StateBase() override = default;

    virtual void OnEntry() {}
    // The machine may or may not wait for the returned task (see the machines).
    virtual engine::Task<> OnExit() { return engine::Task<>::Completed(); }
    // The machines never call it.
    void Dispose() override {}

    // The class's stable name (GAME_STATE).
    virtual std::string_view GetTypeName() const noexcept = 0;
};

}  // namespace game::Utils::StateMachine
