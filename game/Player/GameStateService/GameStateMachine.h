#pragma once

#include <deque>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Player/GameStateService/IStateSwitcher.h"
#include "game/Player/GameStateService/States/BaseGameplayState.h"
#include "game/Utils/StateMachine/ParameterizedStateMachineBase.h"

namespace game::GameStateService {

// The gameplay state machine: DEFAULT (free play) and INTERACTION. A switch raises StateExited with the
// recorded type and records the new one at once; the states follow one transition at a time: a switch
// to the state that the running (or last queued) transition targets merges into it, a switch to another
// state starts when the running one has finished.
class GameStateMachine final
    : public engine::Uses<engine::DiContainer>,
      public Utils::StateMachine::ParameterizedStateMachineBase<States::BaseGameplayState, GameplayStateArgs>,
      public IStateSwitcher,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(GameStateMachine)

public:
    GameStateMachine();

    // Makes both states and enters DEFAULT.
    void Initialize() override;
    // Ends the pending transitions and disposes the states.
    void Dispose() override;

    engine::Event<GameStateType>& StateExited() override { return _stateExited; }
    void SwitchState(GameStateType gameState, std::shared_ptr<GameplayStateArgs> args) override;
    GameStateType CurrentType() const noexcept { return _currentType; }

private:
    struct Request {
        GameStateType target;
        std::shared_ptr<GameplayStateArgs> args;
    };
    engine::Task<> RunTransitions(engine::CancellationToken token);

    engine::Event<GameStateType> _stateExited;
    GameStateType _currentType = GameStateType::DEFAULT;
    std::deque<Request> _queue;
    bool _transitionRunning = false;
    GameStateType _runningTarget = GameStateType::DEFAULT;
    engine::Lifetime _lifetime;  // ended by Dispose
};

}  // namespace game::GameStateService
