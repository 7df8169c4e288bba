/*
 * Drives a walk from a per-frame tick, with two flags as its phases: both set means the start or
 * stop animation is playing, _isMoving alone means the cat is being steered, and without _isMoving
 * a new walk may start. Move() sets both and clears _isStopping after the start animation; a stop
 * sets it again, and the turn-out event clears both. Animation events turn the object, while cat
 * states, weapon mode and location changes cut a walk short. Steering and the glide both write the
 * position, so _isStopping has to be set while the glide runs.
 */
#include "game/Player/CatFollowCameraService/CatFollowCamera.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatAnimationEvents.h"
#include "game/Player/Cat/CatStateMachine/StateChangeData.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatCustomizationState.h"
#include "game/Player/Cat/CatStateMachine/States/CatFinishMovementState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/InterestZones/ICatPositioningService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::CatFollowCameraService {

// Scales only the distance covered: at full velocity 0.12 * 60 = 7.2 units a second rested, 0.12 *
// 10 = 1.2 tired. The normalized speed given to the animation and the run threshold do not change.
// Start() sets the rested speed, so a call made before it is lost.
void CatFollowCamera::SetSpeedMultiplier(bool tired) {
    _speed = tired ? TIRED_SPEED : RESTED_SPEED;
}

void CatFollowCamera::Start() {
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    _cat.Reset(&cat);
    engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
        Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    // Without a camera CameraX() returns the object's own x, so the distance is 0 and no walk
    // starts.
    _cameraTransform.Reset(camera ? &camera->GetTransform() : nullptr);
    _speed = RESTED_SPEED;
    _disposables.Add(
        Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe([this] { OnLocation(); }));
    // A reference already set through the fields wins over the cat's own. If both are null, no
    // turn handlers are added.
    if (!_catAnimationEvents) {
        _catAnimationEvents.Reset(cat.AnimationEvents());
    }
    if (Cat::CatAnimationEvents* events = _catAnimationEvents.Get()) {
        _turnInStartHandle = events->TurnInStart.Add(this, &CatFollowCamera::OnTurnInStart);
        _turnOutEndHandle = events->TurnOutEnd.Add(this, &CatFollowCamera::OnTurnOutEnd);
        _turnOutStartHandle = events->TurnOutStart.Add(this, &CatFollowCamera::OnTurnOutStart);
    }
    _stateChangedHandle = cat.OnStateChanged().Add(this, &CatFollowCamera::HandleCatStateChange);
    // Captures a Ref and the handle instead of this, so that the removal still works out whether
    // the cat is there when the disposables are cleared.
    _disposables.Add(engine::Disposable::Create([cat = _cat, handle = _stateChangedHandle] {
        if (Cat::Cat* c = cat.Get()) {
            c->OnStateChanged().Remove(handle);
        }
    }));
    if (Get<Weapons::IWeaponService>()) {
        _disposables.Add(Get<Weapons::IWeaponService>()->IsWeaponActive().Subscribe(
            [this](bool active) { OnWeaponActive(active); }));
    }
    _disposables.Add(engine::EveryUpdate(*this).Subscribe([this] { Tick(); }));
}

// The subscriptions go first, so no tick or state change can start a new tween after the two are
// killed. The events object may already be gone, hence the check through its Ref.
void CatFollowCamera::OnDestroy() {
    _disposables.Clear();
    _stoppingTween.Kill();
    _rotTween.Kill();
    if (Cat::CatAnimationEvents* events = _catAnimationEvents.Get()) {
        events->TurnInStart.Remove(_turnInStartHandle);
        events->TurnOutEnd.Remove(_turnOutEndHandle);
        events->TurnOutStart.Remove(_turnOutStartHandle);
    }
}

bool CatFollowCamera::IsWeaponActive() const {
    return Get<Weapons::IWeaponService>() && Get<Weapons::IWeaponService>()->IsWeaponActive().Value();
}

float CatFollowCamera::CameraX() const {
    engine::Transform* camera = _cameraTransform.Get();
    return camera ? camera->Position().x : GetTransform().Position().x;
}

// During the stop animation _isMoving is still set, so a cat that has just been stopped cannot set
// off again in the same frame. Outside the idle state the camera's distance is ignored.
void CatFollowCamera::Tick() {
    if (IsWeaponActive()) {
        return;
    }
    ProcessMovement();
    if (_isMoving) {
        return;
    }
    Cat::Cat* cat = _cat.Get();
    if (cat && dynamic_cast<Cat::CatIdleState*>(cat->CurrentState())) {
        FollowCamera();
    }
}

// The distance is the object's x minus the camera's. With the cat at 0 and the camera at 3 it is
// -3: the size reaches OFFSET, and the negative sign means RIGHT. At 2.99 nothing happens.
void CatFollowCamera::FollowCamera() {
    const float d = GetTransform().Position().x - CameraX();
    if (std::abs(d) < OFFSET) {
        return;
    }
    _currentMoveDirection = d >= OFFSET ? MoveDirection::LEFT : MoveDirection::RIGHT;
    Move().Forget();
}

// Both flags are set before the wait, so that Tick() neither starts a second walk nor steers
// during the start animation.
engine::Task<> CatFollowCamera::Move() {
    _isMoving = true;
    _isStopping = true;
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatMovementRequest{});
    }
    // Alternates between 0 and 1; the first walk uses 1, because the field starts at 0.
    _stopAnimationVariant = (_stopAnimationVariant + 1) % 2;
    Get<Cat::ICatAnimationService>()->SetStopVariant(_stopAnimationVariant);
    Get<Cat::ICatAnimationService>()->SetMoveDirection(_currentMoveDirection == MoveDirection::LEFT);
    // The component may be destroyed while the animation runs, so after the wait it is reached
    // through the Ref and not through this. The local shared pointer keeps the service alive
    // meanwhile.
    engine::Ref<CatFollowCamera> self(this);
    std::shared_ptr<Cat::ICatAnimationService> animations = Get<Cat::ICatAnimationService>();
    co_await animations->SetCatAnimation(Cat::CatAnimation::MOVE, true);
    if (CatFollowCamera* alive = self.Get()) {
        alive->_isStopping = false;
    }
}

// One steering step: check for the end of the walk, adjust the velocity toward the target, then
// move and turn the object along the path.
void CatFollowCamera::ProcessMovement() {
    Cat::Cat* cat = _cat.Get();
    if (!cat || !dynamic_cast<Cat::CatMovementState*>(cat->CurrentState()) || !_isMoving || _isStopping) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = Get<InterestZones::ICatPositioningService>()->GetTargetCatPosition();
    const engine::Vector3 position = transform.Position();
    const float d = position.x - CameraX();
    // Ends the walk by the camera even if the target lies further on. With the camera at 3, a walk
    // to the right goes on below x = 3.1; with the camera at -3, a walk to the left goes on down
    // to x = -2.9.
    const bool goesOn = (_currentMoveDirection == MoveDirection::RIGHT && d < PAST_CAMERA) ||
                        (_currentMoveDirection == MoveDirection::LEFT && d >= PAST_CAMERA);
    if (!goesOn) {
        // The stop has to come before the reset, because it passes _stopFromRun to the animation
        // and the reset clears it.
        ForceStopMoving();
        ResetMovement();
        return;
    }
    const float dist = engine::Vector3::Distance(position, target);
    if (dist < STOPPING_DISTANCE) {
        StopMoving().Forget();
        ResetMovement();
        return;
    }

    // Inside ARRIVE_RADIUS the speed falls linearly: at 1.5 units it is 0.04 + 0.5 * 0.08 = 0.08,
    // and at 3 units it meets MAX_SPEED without a jump. After a run the full speed is kept.
    const float wantedSpeed = dist < ARRIVE_RADIUS && !_stopFromRun
                                  ? MIN_SPEED + dist / ARRIVE_RADIUS * (MAX_SPEED - MIN_SPEED)
                                  : MAX_SPEED;
    const engine::Vector3 toTarget = target - position;
    const engine::Vector3 wanted = dist <= 0.00001f ? engine::Vector3::zero : toTarget / dist * wantedSpeed;
    // The velocity changes by at most MAX_FORCE per call, so from rest it takes 0.12 / 0.0016 = 75
    // steps to reach MAX_SPEED.
    _moveVelocity = engine::Vector3::ClampMagnitude(
        _moveVelocity + engine::Vector3::ClampMagnitude(wanted - _moveVelocity, MAX_FORCE), MAX_SPEED);
    _normalizedMoveSpeed = _moveVelocity.Magnitude() / MAX_SPEED;
    Get<Cat::ICatAnimationService>()->SetMoveSpeed(_normalizedMoveSpeed * SPEED_MULTIPLIER);

    const engine::Vector3 step = _moveVelocity * engine::Time::DeltaTime() * _speed;
    const engine::Vector3 p = position + step;
    const engine::Vector3 q = Get<GameLocations::IPathService>()->GetPositionOnPath(p);
    // Looks slightly further ahead than the new position, by 1.01 steps, to get a second path
    // point for the direction.
    const engine::Vector3 r =
        Get<GameLocations::IPathService>()->GetPositionOnPath(position + step * ON_PATH_OFFSET);
    // x and y come from the step, while z is taken from the path, which keeps the cat on it.
    transform.SetPosition({p.x, p.y, engine::Mathf::Approximately(p.z, q.z) ? p.z : q.z});
    // Points from the further point back to the nearer one, against the walk: a walk toward +x
    // looks along -x, the same yaw that OnTurnInStart() turns to. If both points coincide there is
    // no direction, and the rotation stays.
    const engine::Vector3 heading = q - r;
    if (heading.SqrMagnitude() > 0.0f) {
        transform.SetRotation(engine::Quaternion::LookRotation(heading, transform.Up()));
    }
    // Stays set until ResetMovement(), so from the next step on the cat no longer slows down near
    // the target.
    if (_normalizedMoveSpeed > RUN_SPEED) {
        _stopFromRun = true;
    }
}

// Glides to the target's x and z at the current height while the stop animation plays. _isMoving
// stays set until the turn-out ends.
engine::Task<> CatFollowCamera::StopMoving() {
    _isStopping = true;
    _stoppingTween.Kill();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 target = Get<InterestZones::ICatPositioningService>()->GetTargetCatPosition();
    _stoppingTween =
        engine::Tweens::Move(transform, {target.x, transform.Position().y, target.z}, STOP_GLIDE_SECONDS);
    // Keeps the service alive while its animation runs.
    std::shared_ptr<Cat::ICatAnimationService> animations = Get<Cat::ICatAnimationService>();
    co_await PlayStopAnimation();
}

void CatFollowCamera::ForceStopMoving() {
    _isStopping = true;
    PlayStopAnimation().Forget();
}

// Not a coroutine itself, so both parameters are set before the caller gets the task. The
// direction flag is the opposite of the one Move() sets.
engine::Task<> CatFollowCamera::PlayStopAnimation() {
    Get<Cat::ICatAnimationService>()->SetMoveDirection(_currentMoveDirection == MoveDirection::RIGHT);
    Get<Cat::ICatAnimationService>()->SetStopFromRun(_stopFromRun);
    return Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::STOP, true);
}

void CatFollowCamera::ResetMovement() {
    _stopFromRun = false;
    _normalizedMoveSpeed = 0.0f;
    Get<Cat::ICatAnimationService>()->SetMoveSpeed(0.0f);
    _moveVelocity = engine::Vector3::zero;
}

// Ends the walk at once and puts the cat on the target. The glide is killed first, or it would go
// on moving the object. The cat's state is left as it is, for the caller's side to change.
void CatFollowCamera::ForceStop() {
    _isMoving = false;
    _isStopping = false;
    _stoppingTween.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetEulerAngles(engine::Vector3::zero);
    const engine::Vector3 target = Get<InterestZones::ICatPositioningService>()->GetTargetCatPosition();
    transform.SetPosition({target.x, transform.Position().y, target.z});
    Get<Cat::ICatAnimationService>()->SetMoveSpeed(0.0f);
    _moveVelocity = engine::Vector3::zero;
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE, false).Forget();
}

// Turns the cat along the path before it walks. For a walk to the right on a path along x, the
// probe lies at +0.1, a - b points to -x, and the yaw is 270.
void CatFollowCamera::OnTurnInStart() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    const float probe = _currentMoveDirection == MoveDirection::RIGHT ? TURN_PROBE : -TURN_PROBE;
    const engine::Vector3 a = Get<GameLocations::IPathService>()->GetPositionOnPath(position);
    const engine::Vector3 b =
        Get<GameLocations::IPathService>()->GetPositionOnPath(position + engine::Vector3(probe, 0.0f, 0.0f));
    _rotTween.Kill();
    const float yaw = engine::Quaternion::LookRotation(a - b).EulerAngles().y;
    _rotTween = engine::Tweens::Rotate(transform, {0.0f, yaw, 0.0f}, TURN_SECONDS);
}

void CatFollowCamera::OnTurnOutStart() {
    _rotTween.Kill();
    _rotTween = engine::Tweens::Rotate(GetTransform(), engine::Vector3::zero, TURN_SECONDS);
}

// The regular end of a walk: the cat is asked to reset its state, and the flags are released so
// that Tick() can start the next one.
void CatFollowCamera::OnTurnOutEnd() {
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
    _isMoving = false;
    _isStopping = false;
}

// A null state matches no branch. Customisation lets the stop animation play out, finishing a
// movement jumps onto the target, and an interaction drops the walk on the spot, whether or not
// one is running.
void CatFollowCamera::HandleCatStateChange(const Cat::StateChangeData& data) {
    Cat::CatState* state = data.CurrentState;
    if (dynamic_cast<Cat::CatCustomizationState*>(state)) {
        if (_isMoving) {
            StopMoving().Forget();
        }
    } else if (dynamic_cast<Cat::CatFinishMovementState*>(state)) {
        if (_isMoving) {
            ForceStop();
        }
    } else if (dynamic_cast<Cat::CatInteractionState*>(state)) {
        _isMoving = false;
        _isStopping = false;
        _moveVelocity = engine::Vector3::zero;
        Get<Cat::ICatAnimationService>()->SetMoveSpeed(0.0f);
        GetTransform().SetEulerAngles(engine::Vector3::zero);
    } else if (dynamic_cast<Cat::CatIdleState*>(state)) {
        _isMoving = false;
    }
}

// Nothing is needed when the mode ends, since Tick() asks for the current value each frame.
void CatFollowCamera::OnWeaponActive(bool active) {
    if (active) {
        ForceStop();
    }
}

// The position is left alone; without the kill, a running glide would still carry the cat to its
// old end point.
void CatFollowCamera::OnLocation() {
    _isMoving = false;
    _stoppingTween.Kill();
    GetTransform().SetEulerAngles(engine::Vector3::zero);
}

void CatFollowCamera::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_catAnimationEvents));
}

}  // namespace game::CatFollowCameraService

ENGINE_REGISTER_COMPONENT(game::CatFollowCameraService::CatFollowCamera);
