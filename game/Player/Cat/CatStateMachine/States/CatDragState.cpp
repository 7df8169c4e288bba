/*
 * Moves the cat's drag body with the pointer and measures its speed from step to step. Entering
 * clears the stretch, subscribes to pointer drag and pointer up, and starts a per-frame floor
 * check that stays idle until its delay has run out. Each drag step updates two speeds: the raw
 * one goes along to the fall, the smoothed one drives the stretch. A release, a low cat, a reset
 * or an interaction request ends the state, and leaving undoes the trigger, the interpolation and
 * the subscriptions.
 */
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"

#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameStreams.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

namespace {
// The floor check arms this long after the drag began.
constexpr float FLOOR_CHECK_DELAY = 0.5f;
// The cat counts as on the floor at or below this height.
constexpr float FLOOR_HEIGHT = 0.1f;
}  // namespace

CatDragState::CatDragState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatDragState::OnEnter() {
    CatState::OnEnter();
    ResetCatStretch();
    // Cleared before EnableTrigger starts, which returns at once if the flag is already set.
    _observingDrag = false;
    SubscribeOnEvents();
    engine::Rigidbody& drag = GetCat().DragRigidbody();
    _initialInterpolation = drag.Interpolation();
    drag.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    catAnimationService->SetCatAnimation(CatAnimation::CAT_DRAG, false).Forget();
    EnableTrigger(Token()).Forget();
    _disposable = engine::EveryUpdate().Subscribe([this](engine::Unit) { CheckFloor(); });
}

void CatDragState::ResetCatStretch() {
    _previousVelocity = engine::Vector3::zero;
    // Starting point for the first drag step, so its speed is not measured from where an earlier
    // drag ended.
    _previousPosition = GetCat().CatRootRigidbodyTransform().Position();
    catAnimationService->SetCatStretch(0.0f, 0.0f);
}

engine::Task<> CatDragState::EnableTrigger(engine::CancellationToken token) {
    if (_observingDrag) {
        co_return;
    }
    const engine::WaitStatus status = co_await engine::Delay(FLOOR_CHECK_DELAY, token).NoThrow();
    // A canceled wait leaves the check disarmed.
    if (status == engine::WaitStatus::Completed) {
        _observingDrag = true;
    }
}

void CatDragState::SubscribeOnEvents() {
    _upHandle = Get<ICatInputProcessor>()->OnPointerUp().Add(this, &CatDragState::HandlePointerUp);
    _dragHandle = Get<ICatInputProcessor>()->OnPointerDrag().Add(this, &CatDragState::HandlePointerDrag);
}

void CatDragState::UnsubscribeFromEvents() {
    Get<ICatInputProcessor>()->OnPointerUp().Remove(_upHandle);
    Get<ICatInputProcessor>()->OnPointerDrag().Remove(_dragHandle);
}

void CatDragState::HandlePointerDrag(const engine::Vector3& /*pointerPosition*/,
                                     const engine::Vector3& newPosition) {
    Cat& cat = GetCat();
    cat.CatCollider().SetIsTrigger(true);
    cat.DragRigidbody().MovePosition(newPosition);
    const engine::Vector3 p = cat.CatRootRigidbodyTransform().Position();
    // Drag steps come once per physics step.
    _velocity = (p - _previousPosition) / engine::Time::FixedDeltaTime();
    // Moves a fifth of the way to the new speed: at a steady 3 units/s it goes from 0 to 0.6, then
    // 1.08, so jerks of the finger are damped in the stretch.
    _previousVelocity = _previousVelocity + (_velocity - _previousVelocity) * SMOOTHING_FACTOR;
    catAnimationService->SetCatStretch(_previousVelocity.x, _previousVelocity.y);
    _previousPosition = p;
}

// Over an interactable the release changes nothing here; the cat stays in this state until a
// request such as CatInteractionRequest arrives.
void CatDragState::HandlePointerUp(const engine::Vector3& /*position*/) {
    if (!GetCat().OverInteractable()) {
        stateMachine->SetState<CatFallState>(CatFallArgument{_velocity});
    }
}

void CatDragState::CheckFloor() {
    if (_observingDrag && GetCat().GetTransform().Position().y <= FLOOR_HEIGHT) {
        _observingDrag = false;
        stateMachine->SetState<CatFallState>(CatFallArgument{_velocity});
    }
}

// Requests of other types, hits among them, are dropped.
void CatDragState::HandleRequest(const IStateChangeRequest& request) {
    if (const auto* reset = dynamic_cast<const CatResetStateRequest*>(&request)) {
        stateMachine->SetState<CatIdleState>(IdleStateArgument{reset->Force});
    } else if (dynamic_cast<const CatInteractionRequest*>(&request)) {
        stateMachine->SetState<CatInteractionState>();
    }
}

void CatDragState::OnExit() {
    CatState::OnExit();
    Cat& cat = GetCat();
    cat.DragRigidbody().SetInterpolation(_initialInterpolation);
    cat.CatCollider().SetIsTrigger(false);
    // The lambda captures this state, so the floor check must not go on running after it is left.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    UnsubscribeFromEvents();
}

}  // namespace game::Cat
