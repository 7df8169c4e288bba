/*
 * Runs the cat's state changes: Start stores the cat and enters idle, requests go to the current
 * state, and the SetState calls end in ChangeState.
 */
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"

#include "engine/core/Log.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"

namespace game::Cat {

CatStateMachine::~CatStateMachine() = default;

Cat* CatStateMachine::GetCat() const {
    return _cat.Get();
}

void CatStateMachine::Start(Cat& cat) {
    // Stored before idle is entered, so the state's entry can already reach the cat through
    // GetCat.
    _cat.Reset(&cat);
    SetState<CatIdleState>();
}

void CatStateMachine::RequestChangeState(const IStateChangeRequest& request) {
    if (_currentState) {
        _currentState->HandleRequest(request);
    }
}

void CatStateMachine::Dispose() {
    // Only drops the pointer; the state's OnExit does not run.
    _currentState = nullptr;
}

void CatStateMachine::ChangeState(CatState* next) {
    if (!next) {
        return;
    }
    CatState* previous = _currentState;
    if (previous) {
        previous->OnExit();
    }
    engine::Log::Info("Cat state: {0} -> {1}", previous ? previous->StateName() : std::string_view("none"),
                      next->StateName());
    _onStateChanged.Raise(StateChangeData{next, previous});
    // Set before OnEnter, so a state that starts another change from its own entry is the one that
    // gets exited. Setting the current state again exits and re-enters the same object.
    _currentState = next;
    next->OnEnter();
}

}  // namespace game::Cat
