#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Cat/CatStateMachine/IStatesProvider.h"

namespace game::Cat {

// The cat's state machine: states are made lazily by class through the provider; a change runs the old
// state's exit, raises OnStateChanged (CurrentState still the old state), then enters the new state.
class CatStateMachine final : public ICatStateMachine {
    ENGINE_TYPE_NAME(CatStateMachine)

public:
    using Inject = engine::Deps<IStatesProvider>;
    explicit CatStateMachine(std::shared_ptr<IStatesProvider> statesProvider);
    ~CatStateMachine() override;

    CatState* CurrentState() const override { return _currentState; }
    Cat* GetCat() const override;
    void Start(Cat& cat) override;
    void RequestChangeState(const IStateChangeRequest& request) override;
    engine::Event<const StateChangeData&>& OnStateChanged() override { return _onStateChanged; }

    template <class TState>
    void SetState() {
        ChangeState(&_statesProvider->Create<TState>());
    }
    template <class TState>
    void SetState(const IStateArgument& argument) {
        ChangeState(&_statesProvider->Create<TState>(argument));
    }
    void SetState(CatState& state) { ChangeState(&state); }

private:
    void ChangeState(CatState* next);

    std::shared_ptr<IStatesProvider> _statesProvider;
    CatState* _currentState = nullptr;
    engine::Ref<Cat> _cat;
    engine::Event<const StateChangeData&> _onStateChanged;
};

}  // namespace game::Cat
