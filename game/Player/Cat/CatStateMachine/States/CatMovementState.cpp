/*
 * Decides which requests may interrupt a walk. The state adds no entry or exit work of its own, so
 * its behaviour lies in HandleRequest, which maps a request to the next state. A reset goes to
 * idle, while a finish request, an interaction and a fall lead to their own states.
 */
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"

#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFallRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFinishMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFinishMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"

namespace game::Cat {

CatMovementState::CatMovementState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

// Hits, petting and pulls have no branch, so a walking cat does not react to them until it has
// left this state.
void CatMovementState::HandleRequest(const IStateChangeRequest& request) {
    if (dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>();
    } else if (dynamic_cast<const CatFinishMovementRequest*>(&request)) {
        stateMachine->SetState<CatFinishMovementState>();
    } else if (dynamic_cast<const CatInteractionRequest*>(&request)) {
        stateMachine->SetState<CatInteractionState>();
    } else if (const auto* fall = dynamic_cast<const CatFallRequest*>(&request)) {
        // The velocity travels in the argument, because the request is only a reference that the
        // next state does not get to see.
        stateMachine->SetState<CatFallState>(CatFallArgument{fall->Velocity});
    }
}

}  // namespace game::Cat
