/*
 * Stretches the cat towards the finger and decides when the pull becomes a drag or a drop. OnEnter
 * subscribes to the pointer and starts ErasePullArea, which arms the drops after 0.2 s. A pointer
 * drag then goes through ProcessDrag: inside an ellipse around the root body the cat only
 * stretches, beyond it an upward or early pull drags, and the rest goes to Drop. OnExit takes back
 * the stretch and both subscriptions.
 */
#include "game/Player/Cat/CatStateMachine/States/CatPullState.h"

#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDragStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropArgument.h"
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"
#include "game/Player/Cat/CatStateMachine/States/CatDropState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

namespace {
// Side drops need the finger this far beside the root body.
constexpr float SIDE_DROP_DISTANCE = 1.0f;
// A middle drop needs the finger this far below the root body.
constexpr float MIDDLE_DROP_DEPTH = -0.6f;
}  // namespace

CatPullState::CatPullState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

void CatPullState::OnEnter() {
    CatState::OnEnter();
    _upHandle = Get<ICatInputProcessor>()->OnPointerUp().Add(this, &CatPullState::HandlePointerUp);
    _dragHandle = Get<ICatInputProcessor>()->OnPointerDrag().Add(this, &CatPullState::HandlePointerDrag);
    ErasePullArea(Token()).Forget();
}

engine::Task<> CatPullState::ErasePullArea(engine::CancellationToken token) {
    // A quick re-entry could find the earlier tween still running, and two tweens would then write
    // the same offset.
    _eraseTween.Kill();
    _pullOffsetX = INITIAL_PULL_OFFSET_X;
    // Until this turns true, a pull out of the ellipse becomes a drag whatever its direction.
    _zoneReady = false;
    // Both lambdas reach the field through this, so the tween must not run on after the state
    // object is gone.
    _eraseTween = engine::Tweens::To([this] { return _pullOffsetX; },
                                     [this](const float& value) { _pullOffsetX = value; }, PULL_OFFSET_X,
                                     ZONE_ERASE_DURATION);
    co_await _eraseTween.WithCancellation(token).NoThrow();
    _zoneReady = true;
}

void CatPullState::HandlePointerDrag(const engine::Vector3& pointerPosition,
                                     const engine::Vector3& /*newPosition*/) {
    ProcessDrag(pointerPosition);
}

void CatPullState::ProcessDrag(const engine::Vector3& pointerPosition) {
    catAnimationService->SetCatAnimation(CatAnimation::STRETCH, false).Forget();
    // Offsets are taken from the root body, not from where the press began, so the stretch follows
    // the cat if that body moves.
    const engine::Vector3 root = GetCat().CatRootRigidbodyTransform().Position();
    const float dx = pointerPosition.x - root.x;
    const float dy = pointerPosition.y - root.y;
    catAnimationService->SetCatStretch(dx, dy);
    // Ellipse test with half-axes 1.0 and 1.2; the edge still counts as inside. An offset of (0.6,
    // 0.3) gives 0.36 + 0.0625 = 0.42 and stretches, (0, -1.5) gives 2.25 / 1.44 = 1.56 and goes
    // on.
    if (dx * dx / (PULL_OFFSET_X * PULL_OFFSET_X) + dy * dy / (PULL_OFFSET_Y * PULL_OFFSET_Y) <= 1.0f) {
        return;
    }
    if (dy > 0.0f || !_zoneReady) {
        stateMachine->SetState<CatDragState>(CatDragStateArgument{pointerPosition});
        // The state has been left by now; falling through to Drop could switch a second time.
        return;
    }
    Drop(dx, dy);
}

// An offset between the side and middle ranges matches no branch: with (0.8, -1.0) the cat keeps
// stretching, and the next pointer drag decides anew.
void CatPullState::Drop(float dx, float dy) {
    if (dx <= -SIDE_DROP_DISTANCE) {
        stateMachine->SetState<CatDropState>(CatDropArgument{CatDropDirection::Left});
    } else if (dx >= SIDE_DROP_DISTANCE) {
        stateMachine->SetState<CatDropState>(CatDropArgument{CatDropDirection::Right});
    } else if (dx >= -MIDDLE_DROP_TRASHOLD && dx <= MIDDLE_DROP_TRASHOLD && dy <= MIDDLE_DROP_DEPTH) {
        stateMachine->SetState<CatDropState>(CatDropArgument{CatDropDirection::Middle});
    }
}

void CatPullState::HandlePointerUp(const engine::Vector3& /*position*/) {
    catAnimationService->SetCatStretch(0.0f, 0.0f);
    stateMachine->SetState<CatIdleState>();
}

// The stretch is cleared here too, because a drag, a drop or an outside switch leaves without
// passing HandlePointerUp.
void CatPullState::OnExit() {
    CatState::OnExit();
    catAnimationService->SetCatStretch(0.0f, 0.0f);
    Get<ICatInputProcessor>()->OnPointerUp().Remove(_upHandle);
    Get<ICatInputProcessor>()->OnPointerDrag().Remove(_dragHandle);
}

}  // namespace game::Cat
