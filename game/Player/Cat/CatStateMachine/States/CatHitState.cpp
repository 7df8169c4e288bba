/*
 * Plays a flinch of the hit body part and returns the cat to idle after 0.65 s. Initialize has to
 * store the hit before OnEnter starts HitRoutine, which reads it at once. The routine either hands
 * over to the knockdown before its first wait or sits out the flinch. HandleRequest can cut the
 * stay short, and the cancelled wait then leaves the state machine alone.
 */
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"

#include "engine/async/Wait.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatHitStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatKnockDownArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatKnockdownState.h"
#include "game/Player/Cat/Services/AnimationRandomizer.h"

namespace game::Cat {

CatHitState::CatHitState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatHitState::Initialize(const IStateArgument& argument) {
    const auto& hit = ArgumentAs<CatHitStateArgument>(argument);
    _hitBodyPart = hit.BodyPartType;
    _knockdown = hit.Knockdown;
}

void CatHitState::OnEnter() {
    CatState::OnEnter();
    // The routine may already have switched to the knockdown when this call returns, so code that
    // relies on still being in the hit state must not follow it.
    HitRoutine(Token()).Forget();
}

engine::Task<> CatHitState::HitRoutine(engine::CancellationToken token) {
    if (_knockdown) {
        stateMachine->SetState<CatKnockdownState>(CatKnockDownArgument{_hitBodyPart});
        co_return;
    }
    Get<AnimationRandomizer>()->PlayRandomHitAnimation(_hitBodyPart);
    const engine::WaitStatus status = co_await engine::Delay(ANIMATION_DURATION, token).NoThrow();
    // Cancellation means another switch has taken over; going idle here would undo it.
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    stateMachine->SetState<CatIdleState>();
}

// A new hit re-enters this same state with fresh values, so the 0.65 s start again. Requests of
// other kinds are dropped until the flinch is over.
void CatHitState::HandleRequest(const IStateChangeRequest& request) {
    if (const auto* reset = dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>(IdleStateArgument{reset->Force});
    } else if (const auto* hit = dynamic_cast<const CatHitRequest*>(&request)) {
        stateMachine->SetState<CatHitState>(CatHitStateArgument{hit->BodyPart, hit->Knockdown});
    }
}

}  // namespace game::Cat
