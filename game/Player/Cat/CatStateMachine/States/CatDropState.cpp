/*
 * Plays one of three drop animations, waits a fixed time and goes to idle. Initialize has to come
 * before OnEnter, since the routine that OnEnter starts picks the animation from the stored
 * direction.
 */
#include "game/Player/Cat/CatStateMachine/States/CatDropState.h"

#include "engine/async/Wait.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropArgument.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

CatDropState::CatDropState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatDropState::Initialize(const IStateArgument& argument) {
    _direction = ArgumentAs<CatDropArgument>(argument).Direction;
}

void CatDropState::OnEnter() {
    CatState::OnEnter();
    DropRoutine(Token()).Forget();
}

engine::Task<> CatDropState::DropRoutine(engine::CancellationToken token) {
    CatAnimation animation = CatAnimation::IDLE;
    switch (_direction) {
        case CatDropDirection::Left:
            animation = CatAnimation::CAT_DROP_LEFT;
            break;
        case CatDropDirection::Right:
            animation = CatAnimation::CAT_DROP_RIGHT;
            break;
        case CatDropDirection::Middle:
            animation = CatAnimation::CAT_DROP_MIDDLE;
            break;
    }
    // Not awaited: the 1.2 s delay below, not the animation's end, decides when the drop is over.
    catAnimationService->SetCatAnimation(animation, false).Forget();
    const engine::WaitStatus status = co_await engine::Delay(ANIMATION_DURATION, token).NoThrow();
    // The state was left during the wait, so switching to idle now would override whichever state
    // came next.
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    stateMachine->SetState<CatIdleState>();
}

}  // namespace game::Cat
