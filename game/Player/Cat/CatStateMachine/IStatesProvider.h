#pragma once

#include <memory>
#include <typeindex>

#include "engine/di/DiContainer.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IStateArgument.h"

namespace game::Cat {

class CatState;

// Gives the one instance of each state class, made through the container on first use.
class IStatesProvider {
public:
    virtual ~IStatesProvider() = default;

    // The state, initialised with the argument.
    template <class TState>
    TState& Create(const IStateArgument& argument) {
        TState& state = Create<TState>();
        state.Initialize(argument);
        return state;
    }
    template <class TState>
    TState& Create() {
        return static_cast<TState&>(GetOrCreate(std::type_index(typeid(TState)), &Make<TState>));
    }

protected:
    using Factory = std::shared_ptr<CatState> (*)(engine::DiContainer& container);
    virtual CatState& GetOrCreate(std::type_index type, Factory factory) = 0;

private:
    template <class TState>
    static std::shared_ptr<CatState> Make(engine::DiContainer& container) {
        return container.Instantiate<TState>();
    }
};

}  // namespace game::Cat
