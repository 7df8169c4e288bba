/*
 * Plays a fall for the hit body part, then clears the hit count and returns the cat to idle after
 * 1.2 s. Initialize has to store the body part before OnEnter starts KnockdownRoutine. A reset or
 * a new hit leaves the state early, and the routine then ends without touching the count.
 */
#include "game/Player/Cat/CatStateMachine/States/CatKnockdownState.h"

#include "engine/async/Wait.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatKnockDownArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/AnimationRandomizer.h"

namespace game::Cat {

CatKnockdownState::CatKnockdownState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatKnockdownState::Initialize(const IStateArgument& argument) {
    _hitBodyPart = ArgumentAs<CatKnockDownArgument>(argument).BodyPartType;
}

void CatKnockdownState::OnEnter() {
    CatState::OnEnter();
    KnockdownRoutine(Token()).Forget();
}

engine::Task<> CatKnockdownState::KnockdownRoutine(engine::CancellationToken token) {
    Get<AnimationRandomizer>()->PlayRandomKnockdownAnimation(_hitBodyPart);
    const engine::WaitStatus status = co_await engine::Delay(ANIMATION_DURATION, token).NoThrow();
    // The state was left in another way; carrying on would clear a count that is still in use and
    // pull the cat out of its new state.
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Cleared before the switch, so the idle state begins with a count of 0 and the next tap
    // starts a new chain.
    Get<ICatTapProcessor>()->ResetHits();
    stateMachine->SetState<CatIdleState>();
}

// Neither branch clears the hit count. After an early reset the chain therefore still stands at
// its limit, and a further tap within the cool-down knocks the cat down again.
void CatKnockdownState::HandleRequest(const IStateChangeRequest& request) {
    if (dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>();
    } else if (const auto* hit = dynamic_cast<const CatHitRequest*>(&request)) {
        stateMachine->SetState<CatHitState>(CatHitStateArgument{hit->BodyPart, hit->Knockdown});
    }
}

}  // namespace game::Cat
