/*
 * Queues requests for the two gameplay states and lets one coroutine work through them in order.
 * SwitchState records the new type at once, so CurrentType can run ahead of the state that is
 * really active. Initialize must come first, as it adds the states that RunTransitions switches
 * between.
 */
#include "game/Player/GameStateService/GameStateMachine.h"

#include "engine/core/Log.h"
#include "game/Player/GameStateService/DefaultGameplayArgs.h"
#include "game/Player/GameStateService/States/Default/DefaultGameplayState.h"
#include "game/Player/GameStateService/States/Interaction/InteractionZoneState.h"

namespace game::GameStateService {

GameStateMachine::GameStateMachine() : ParameterizedStateMachineBase(Get<engine::DiContainer>()) {}

void GameStateMachine::Initialize() {
    AddState(_diContainer->Instantiate<States::Default::DefaultGameplayState>());
    AddState(_diContainer->Instantiate<States::Interaction::InteractionZoneState>());
    _currentType = GameStateType::DEFAULT;
    SetInitialState<States::Default::DefaultGameplayState>(std::make_shared<DefaultGameplayArgs>());
}

void GameStateMachine::SwitchState(GameStateType gameState, std::shared_ptr<GameplayStateArgs> args) {
    // Raised before the new type is recorded, so handlers that ask for CurrentType still get the
    // old one.
    _stateExited(_currentType);
    _currentType = gameState;
    // Other types are recorded but have no state here, so no transition is queued.
    if (gameState != GameStateType::DEFAULT && gameState != GameStateType::INTERACTION) {
        return;
    }
    // Only the latest target counts. While INTERACTION runs with an empty queue, another
    // INTERACTION is dropped together with its args; a DEFAULT is queued, and an INTERACTION after
    // that is queued behind it.
    const bool merges = !_queue.empty() ? _queue.back().target == gameState
                                        : _transitionRunning && _runningTarget == gameState;
    if (merges) {
        return;
    }
    _queue.push_back({gameState, std::move(args)});
    if (!_transitionRunning) {
        RunTransitions(_lifetime.Token()).Forget();
    }
}

engine::Task<> GameStateMachine::RunTransitions(engine::CancellationToken token) {
    // Set before the first wait, so a switch requested during a transition joins the queue instead
    // of starting a second loop.
    _transitionRunning = true;
    while (!_queue.empty()) {
        Request next = std::move(_queue.front());
        _queue.pop_front();
        _runningTarget = next.target;
        engine::Task<> transition =
            next.target == GameStateType::DEFAULT
                ? SetState<States::Default::DefaultGameplayState>(std::move(next.args))
                : SetState<States::Interaction::InteractionZoneState>(std::move(next.args));
        try {
            co_await transition;
        } catch (const std::exception& error) {
            if (token.IsCancellationRequested()) {
                co_return;
            }
            // A failed transition is logged and the loop goes on, so requests behind it still run.
            engine::Log::Exception(error, "GameStateMachine: a transition failed");
        }
        if (token.IsCancellationRequested()) {
            co_return;  // disposed
        }
    }
    _transitionRunning = false;
}

void GameStateMachine::Dispose() {
    // Ended first, so a transition that resumes later sees the cancelled token and starts no
    // other.
    _lifetime.End();
    _queue.clear();
    for (const std::shared_ptr<States::BaseGameplayState>& state : _states) {
        state->Dispose();
    }
}

}  // namespace game::GameStateService
