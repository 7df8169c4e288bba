/*
 * Shows the cat's pleasure while the pointer is dragged over it and returns to idle when the
 * pointer is lifted. OnEnter subscribes to the pointer events and OnExit removes both handlers, so
 * the input reaches this state only during its stay. Pull, hit and reset requests lead out of it;
 * a repeated petting request keeps it.
 */
#include "game/Player/Cat/CatStateMachine/States/CatPettingState.h"

#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatPullState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

CatPettingState::CatPettingState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatPettingState::OnEnter() {
    CatState::OnEnter();
    // The handle is kept because OnExit needs it to remove exactly this handler.
    _upHandle = Get<ICatInputProcessor>()->OnPointerUp().Add(this, &CatPettingState::HandlePointerUp);
    _dragHandle = Get<ICatInputProcessor>()->OnPointerDrag().Add(this, &CatPettingState::HandlePointerDrag);
}

void CatPettingState::OnExit() {
    CatState::OnExit();
    Get<ICatInputProcessor>()->OnPointerUp().Remove(_upHandle);
    Get<ICatInputProcessor>()->OnPointerDrag().Remove(_dragHandle);
}

void CatPettingState::HandleRequest(const IStateChangeRequest& request) {
    if (dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>();
    } else if (dynamic_cast<const CatPullRequest*>(&request)) {
        stateMachine->SetState<CatPullState>();
    } else if (dynamic_cast<const CatPettingRequest*>(&request)) {
        // Stays in the state without running OnEnter again, which would subscribe both handlers a
        // second time and overwrite the first handles.
        ResetToken();
    } else if (const auto* hit = dynamic_cast<const CatHitRequest*>(&request)) {
        // Asked for before the switch, so that the flinch or fall chosen by the hit state comes
        // after it and is not overridden.
        catAnimationService->SetCatAnimation(CatAnimation::IDLE, false).Forget();
        stateMachine->SetState<CatHitState>(CatHitStateArgument{hit->BodyPart, hit->Knockdown});
    }
}

void CatPettingState::HandlePointerUp(const engine::Vector3& /*position*/) {
    // Leaving removes this handler, possibly while the event is still calling it, so nothing here
    // may rely on the subscription afterwards.
    stateMachine->SetState<CatIdleState>();
}

// The positions do not matter: a drag reported during petting counts as a stroke, and leaving the
// petting area arrives as a pull request instead.
void CatPettingState::HandlePointerDrag(const engine::Vector3& /*pointerPosition*/,
                                        const engine::Vector3& /*newPosition*/) {
    catAnimationService->SetCatAnimation(CatAnimation::PLEASURE, false).Forget();
}

}  // namespace game::Cat
