/*
 * Gives the cat's states a shared frame for one visit: entering makes a cancellation source, work
 * started meanwhile can hold its token, and leaving cancels it so that such work can stop. A reset
 * request leads through the machine to idle. A state keeps the machine alive through a shared
 * pointer until Release drops it, after which GetCat throws.
 */
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

#include "engine/core/MissingReferenceError.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

CatState::CatState(std::shared_ptr<CatStateMachine> stateMachine,
                   std::shared_ptr<ICatAnimationService> catAnimationService)
    : stateMachine(std::move(stateMachine)), catAnimationService(std::move(catAnimationService)) {}

CatState::~CatState() = default;

void CatState::Initialize(const IStateArgument& /*argument*/) {}

void CatState::OnEnter() {
    catAnimationService->ResetTrigger(CatAnimation::IDLE);
    // State objects are reused between visits and the last exit left the source cancelled; without
    // a new one a second visit would start out cancelled.
    cancellationTokenSource = engine::CancellationTokenSource();
    hasCancellationSource = true;
}

void CatState::OnExit() {
    if (hasCancellationSource) {
        cancellationTokenSource.Cancel();
    }
}

void CatState::HandleRequest(const IStateChangeRequest& request) {
    if (const auto* reset = dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>(IdleStateArgument{reset->Force});
    }
}

void CatState::Release() {
    if (hasCancellationSource) {
        cancellationTokenSource.Cancel();
    }
    stateMachine.reset();
}

// Gives false before the first OnEnter or ResetToken, since no source has been made for a visit by
// then.
bool CatState::CancellationRequested() const {
    return hasCancellationSource && cancellationTokenSource.IsCancellationRequested();
}

void CatState::ResetToken() {
    if (hasCancellationSource) {
        cancellationTokenSource.Cancel();
        cancellationTokenSource.Dispose();
    }
    cancellationTokenSource = engine::CancellationTokenSource();
    hasCancellationSource = true;
}

engine::CancellationToken CatState::Token() const {
    return cancellationTokenSource.Token();
}

// A released state and a machine without a cat end in the same error, so the caller gets a usable
// reference or an exception.
Cat& CatState::GetCat() const {
    Cat* cat = stateMachine ? stateMachine->GetCat() : nullptr;
    if (!cat) {
        throw engine::MissingReferenceError("the cat state machine has no cat");
    }
    return *cat;
}

}  // namespace game::Cat
