/*
 * Drops the cat's body under physics and brings it to rest in idle. Initialize stores the throw
 * speed, the start height, the body and the shaker first; OnEnter then frees the body, pushes
 * nearby props, picks a fall animation and starts two triggers for the landing, a per-frame floor
 * check and a timeout. Whichever comes first wins through the _landing flag and runs the landing,
 * whose animation and length follow from the direction and from whether it was a free fall. Dust
 * and shake start beside it on a longer lifetime.
 */
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"

#include <span>

#include "engine/async/Wait.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rx/FrameStreams.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachine.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatFallArgument.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Services/ICameraShakerSource.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Cat {

namespace {
// A throw at least this fast downwards is a free fall.
constexpr float FREE_FALL_SPEED = -2.5f;
// The cat counts as on the floor at or below this height.
constexpr float FLOOR_HEIGHT = 0.1f;
// Dust and camera shake follow the start of the landing after this time.
constexpr float VFX_DELAY = 0.2f;
}  // namespace

CatFallState::CatFallState() : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

CatFallState::~CatFallState() {
    // Cancels a VFX wait that is still pending, so ShowVFX returns before it touches members of
    // the destroyed state.
    _lifetime.End();
}

void CatFallState::Initialize(const IStateArgument& argument) {
    _velocity = ArgumentAs<CatFallArgument>(argument).Velocity;
    _catRigidbody.Reset(&GetCat().DragRigidbody());
    _catPosition = _catRigidbody->Position();
    _objectsMoved = false;
    // Ten empty slots, as the overlap query writes into this buffer and can report no more than
    // fit.
    _objectsCollider.assign(OVERLAP_BUFFER_SIZE, nullptr);
    _shaker.Reset(Get<ICameraShakerSource>() ? Get<ICameraShakerSource>()->GetShaker() : nullptr);
}

// Uses the height stored by Initialize, so the answer stays the same down to the floor. A start at
// 2 units is a free fall even at zero speed; one at exactly 1.5 needs a downward speed of 2.5 or
// more.
bool CatFallState::FreeFall() const {
    return _velocity.y <= FREE_FALL_SPEED || _catPosition.y > FREE_FALL_Y_OFFSET;
}

CatDropDirection CatFallState::FallDirection() const {
    if (_velocity.x > MIDDLE_DROP_TRASHOLD) {
        return CatDropDirection::Right;
    }
    if (_velocity.x < -MIDDLE_DROP_TRASHOLD) {
        return CatDropDirection::Left;
    }
    return CatDropDirection::Middle;
}

void CatFallState::OnEnter() {
    CatState::OnEnter();
    Fall();
}

void CatFallState::Fall() {
    _landing = false;
    // A kinematic body ignores forces and gravity, so it is released before the extra pull is
    // added.
    if (engine::Rigidbody* body = _catRigidbody.Get()) {
        body->SetIsKinematic(false);
    }
    if (!_objectsMoved) {
        MoveObjects();
    }
    AddFallAcceleration();
    SetFallAnimation();
    _disposable = engine::EveryUpdate().Subscribe([this](engine::Unit) { CheckFloor(); });
    ForceLanding(Token()).Forget();
}

void CatFallState::MoveObjects() {
    const engine::Vector3 center = GetCat().GetTransform().Position();
    const std::size_t count = engine::Physics::OverlapSphereNonAlloc(
        center, SPHERE_RADIUS, std::span<engine::Collider*>(_objectsCollider), GetCat().DropCollisionMask());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Collider* collider = _objectsCollider[i];
        engine::Rigidbody* body = collider ? collider->GetComponent<engine::Rigidbody>() : nullptr;
        if (!body) {
            continue;
        }
        // A prop at x -1 with the cat at 0 gets an impulse of -3.5; one at exactly the same x also
        // goes left.
        const float side = collider->GetTransform().Position().x - center.x > 0.0f ? 1.0f : -1.0f;
        body->AddForce(engine::Vector3(side * OBJECT_MOVE_FORCE, 0, 0), engine::ForceMode::Impulse);
    }
    _objectsMoved = true;
}

void CatFallState::AddFallAcceleration() {
    engine::Rigidbody* body = _catRigidbody.Get();
    if (body && FreeFall()) {
        // Added once per fall, not each frame; multiplying by the mass makes the acceleration the
        // same for a light or a heavy body.
        body->AddForce(engine::Physics::Gravity() * body->Mass() * FALL_ACCELERATION,
                       engine::ForceMode::Force);
    }
}

void CatFallState::SetFallAnimation() {
    // Kept for the landing and the VFX, which must match the fall.
    _direction = FallDirection();
    switch (_direction) {
        case CatDropDirection::Left:
            catAnimationService->SetCatAnimation(CatAnimation::CAT_FALL_LEFT, false).Forget();
            break;
        case CatDropDirection::Right:
            catAnimationService->SetCatAnimation(CatAnimation::CAT_FALL_RIGHT, false).Forget();
            break;
        case CatDropDirection::Middle:
            if (FreeFall()) {
                catAnimationService->SetCatAnimation(CatAnimation::CAT_FALL_MIDDLE, false).Forget();
            }
            break;
    }
}

void CatFallState::CheckFloor() {
    if (!_landing && GetCat().GetTransform().Position().y <= FLOOR_HEIGHT) {
        Landing(false, Token()).Forget();
    }
}

engine::Task<> CatFallState::ForceLanding(engine::CancellationToken token) {
    const engine::WaitStatus status = co_await engine::Delay(FORCE_LANDING_TIMEOUT, token).NoThrow();
    if (status == engine::WaitStatus::Completed) {
        // Does nothing if the floor check has already begun a landing; that landing also keeps its
        // own force value of false.
        Landing(true, token).Forget();
    }
}

engine::Task<> CatFallState::Landing(bool force, engine::CancellationToken token) {
    if (_landing) {
        co_return;
    }
    // Set before the first wait so the next frame's floor check or the timeout cannot start a
    // second landing.
    _landing = true;
    ShowVFX(token).Forget();
    const engine::WaitStatus status = co_await SetLandingAnimation(token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (engine::Rigidbody* body = _catRigidbody.Get()) {
        // Physics must let go of the body before the position is reset and idle takes over.
        body->SetIsKinematic(true);
    }
    if (force) {
        GetCat().ForceResetPosition();
    }
    stateMachine->SetState<CatIdleState>();
}

engine::Task<> CatFallState::ShowVFX(engine::CancellationToken token) {
    // Outlives the visit (not its token), but not the state.
    const engine::WaitStatus status = co_await engine::Delay(VFX_DELAY, _lifetime.Token()).NoThrow();
    // The cancellation is tested first because after it the members may be gone.
    if (status == engine::WaitStatus::Canceled || !stateMachine) {
        co_return;
    }
    Cat* cat = stateMachine->GetCat();
    if (!cat) {
        co_return;
    }
    cat->ShowDust(true);
    const bool lowMiddle = _direction == CatDropDirection::Middle && !FreeFall();
    if (!lowMiddle) {
        if (Utils::CameraShake::Shaker* shaker = _shaker.Get()) {
            shaker->Shake(token).Forget();
        }
    }
}

engine::Task<> CatFallState::SetLandingAnimation(engine::CancellationToken token) {
    CatAnimation animation = CatAnimation::CAT_LANDING;
    // Defaults for a low middle landing, the one case the switch leaves unchanged.
    float wait = LOW_LANDING_ANIMATION_DURATION;
    switch (_direction) {
        case CatDropDirection::Left:
            animation = CatAnimation::CAT_LANDING_LEFT;
            wait = LANDING_ANIMATION_DURATION;
            break;
        case CatDropDirection::Right:
            animation = CatAnimation::CAT_LANDING_RIGHT;
            wait = LANDING_ANIMATION_DURATION;
            break;
        case CatDropDirection::Middle:
            if (FreeFall()) {
                animation = CatAnimation::CAT_LANDING_BACK;
                wait = LANDING_ANIMATION_DURATION;
            }
            break;
    }
    catAnimationService->SetCatAnimation(animation, false).Forget();
    // Cancellation throws here and reaches Landing as a status through NoThrow.
    co_await engine::Delay(wait, token);
}

void CatFallState::HandleRequest(const IStateChangeRequest& /*request*/) {}

void CatFallState::OnExit() {
    CatState::OnExit();
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace game::Cat
