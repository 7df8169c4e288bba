/*
 * Keeps the cat enjoying itself while the pointer strokes it. Entry subscribes to the input
 * processor's pointer events and exit removes those subscriptions; a drag asks for the pleasure
 * animation, and a release returns to idle. Requests can end the state too: a reset leads to idle,
 * a pull to the pull state and a hit to the hit state.
 */
#include "game/Cat/CatStateMachine/States/CatPettingState.h"

#include "game/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Cat/CatStateMachine/States/CatHitState.h"
#include "game/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Cat/CatStateMachine/States/CatPullState.h"
#include "game/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

CatPettingState::CatPettingState(std::shared_ptr<CatStateMachine> stateMachine,
                                 std::shared_ptr<ICatAnimationService> catAnimationService,
                                 std::shared_ptr<ICatInputProcessor> inputProcessor)
    : CatState(std::move(stateMachine), std::move(catAnimationService)),
      _inputProcessor(std::move(inputProcessor)) {}

void CatPettingState::OnEnter() {
    CatState::OnEnter();
    _upHandle = _inputProcessor->OnPointerUp().Add(this, &CatPettingState::HandlePointerUp);
    _dragHandle = _inputProcessor->OnPointerDrag().Add(this, &CatPettingState::HandlePointerDrag);
}

void CatPettingState::OnExit() {
    CatState::OnExit();
    // Without the removal a later release would still call HandlePointerUp and force the cat into
    // idle from whatever state it is in by then.
    _inputProcessor->OnPointerUp().Remove(_upHandle);
    _inputProcessor->OnPointerDrag().Remove(_dragHandle);
}

void CatPettingState::HandleRequest(const IStateChangeRequest& request) {
    if (dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>();
    } else if (dynamic_cast<const CatPullRequest*>(&request)) {
        stateMachine->SetState<CatPullState>();
    } else if (dynamic_cast<const CatPettingRequest*>(&request)) {
        // Another petting request keeps the state and only resets the token, so OnEnter does not
        // run again and the handlers are not added twice.
        ResetToken();
    } else if (const auto* hit = dynamic_cast<const CatHitRequest*>(&request)) {
        // Asked for before the change of state, so that anything the hit state plays on entry
        // comes later than this.
        catAnimationService->SetCatAnimation(CatAnimation::IDLE, false).Forget();
        stateMachine->SetState<CatHitState>(CatHitStateArgument{hit->BodyPart, hit->Knockdown});
    }
}

void CatPettingState::HandlePointerUp(const engine::Vector3& /*position*/) {
    // The change runs OnExit, which removes this very handler while the pointer event is still
    // being raised, so the event must allow removal during a call.
    stateMachine->SetState<CatIdleState>();
}

void CatPettingState::HandlePointerDrag(const engine::Vector3& /*pointerPosition*/,
                                        const engine::Vector3& /*newPosition*/) {
    catAnimationService->SetCatAnimation(CatAnimation::PLEASURE, false).Forget();
}

}  // namespace game::Cat
