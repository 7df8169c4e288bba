#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/IStatesProvider.h"

namespace game::Cat {

// The cat's state machine: states are made lazily by class through the provider; a change runs the old
// state's exit, raises OnStateChanged (CurrentState still the old state), then enters the new state.
// Disposed, it lets go of its state before the provider drops the states (it is bound after it): later
// requests, such as those of props disabled while the game shuts down, change nothing.
class CatStateMachine final : public engine::Uses<IStatesProvider>,
                              public ICatStateMachine,
                              public engine::IDisposable {
    ENGINE_TYPE_NAME(CatStateMachine)

public:
    ~CatStateMachine() override;

    CatState* CurrentState() const override { return _currentState; }
    Cat* GetCat() const override;
    void Start(Cat& cat) override;
    void RequestChangeState(const IStateChangeRequest& request) override;
    void Dispose() override;
    engine::Event<const StateChangeData&>& OnStateChanged() override { return _onStateChanged; }

    template <class TState>
    void SetState() {
        ChangeState(&Get<IStatesProvider>()->Create<TState>());
    }
    template <class TState>
    void SetState(const IStateArgument& argument) {
        ChangeState(&Get<IStatesProvider>()->Create<TState>(argument));
    }
    void SetState(CatState& state) { ChangeState(&state); }

private:
    void ChangeState(CatState* next);

    CatState* _currentState = nullptr;
    engine::Ref<Cat> _cat;
    engine::Event<const StateChangeData&> _onStateChanged;
};

}  // namespace game::Cat
