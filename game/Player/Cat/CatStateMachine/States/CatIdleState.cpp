/*
 * Rests the cat and turns incoming requests into the switch to the matching state. OnEnter plays
 * the normal or the forced idle animation, depending on the flag that Initialize took from the
 * argument. HandleRequest then waits for a request and passes on the data the next state needs,
 * such as the hit body part or the fall velocity. OnExit puts the puppet into kinematic mode and
 * drops the flag, so that neither depends on which state follows.
 */
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"

#include "engine/physics/PhysicsPuppet.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatCustomizationRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatFallRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatCustomizationState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatPettingState.h"
#include "game/Player/Cat/CatStateMachine/States/CatPullState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

CatIdleState::CatIdleState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

// Has to run before OnEnter, which reads the flag to choose the animation.
void CatIdleState::Initialize(const IStateArgument& argument) {
    _force = ArgumentAs<IdleStateArgument>(argument).Force;
}

void CatIdleState::OnEnter() {
    CatState::OnEnter();
    // The result is not awaited: the state counts as entered at once and can take requests while
    // the animation call is still in progress.
    catAnimationService->SetCatAnimation(_force ? CatAnimation::FORCE_IDLE : CatAnimation::IDLE, false)
        .Forget();
}

void CatIdleState::OnExit() {
    CatState::OnExit();
    // Done here once instead of in the states that can follow, so whichever of them comes next
    // finds the puppet kinematic.
    GetCat().Puppet().SetMode(engine::PuppetMode::Kinematic);
    // Without this a forced idle could carry over to a later entry made without an argument.
    _force = false;
}

// The first matching branch wins and a request of another kind is ignored. A reset has no branch,
// so a cat that is already idle stays as it is, even if the reset asks for force. A new request
// type needs a branch here before it can start anything from idle.
void CatIdleState::HandleRequest(const IStateChangeRequest& request) {
    if (const auto* hit = dynamic_cast<const CatHitRequest*>(&request)) {
        // The knockdown flag is only passed along; the hit state decides on it.
        stateMachine->SetState<CatHitState>(CatHitStateArgument{hit->BodyPart, hit->Knockdown});
    } else if (dynamic_cast<const CatMovementRequest*>(&request)) {
        stateMachine->SetState<CatMovementState>();
    } else if (dynamic_cast<const CatCustomizationRequest*>(&request)) {
        stateMachine->SetState<CatCustomizationState>();
    } else if (dynamic_cast<const CatInteractionRequest*>(&request)) {
        stateMachine->SetState<CatInteractionState>();
    } else if (dynamic_cast<const CatPettingRequest*>(&request)) {
        stateMachine->SetState<CatPettingState>();
    } else if (dynamic_cast<const CatPullRequest*>(&request)) {
        stateMachine->SetState<CatPullState>();
    } else if (const auto* fall = dynamic_cast<const CatFallRequest*>(&request)) {
        stateMachine->SetState<CatFallState>(CatFallArgument{fall->Velocity});
    }
}

}  // namespace game::Cat
