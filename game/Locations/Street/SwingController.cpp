/*
 * Runs the swing ride: the cat sits on a seat made of two jointed halves, which the player pushes
 * with short presses or drags with long ones. Init must have delivered the cat before the
 * component is enabled; enabling starts the ride and disabling puts the cat, ropes and seat back.
 * While riding, pointer events choose between physics and dragging, and Tick moves the seat while
 * it is held. A full circle can throw the cat off or break the seat, after which tween sequences
 * play out the fall. The flags for riding, holding and being broken decide which input is
 * accepted, and KillMotion stops whatever is still pending.
 */
#include "game/Locations/Street/SwingController.h"

#include <cmath>

#include "engine/async/InvokeAfter.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/SwingCatAnimationController.h"

namespace game::Locations::Street {

using Environment = engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>;
using Cat::SwingCatAnimationType;

// The fields not marked Required may be left empty: each of them is tested for null where it is
// used, and the step that needs it is skipped.
void SwingController::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableCollider));
    v(ENGINE_FIELD(_clickableObject));
    v(ENGINE_FIELD(_dynamicRopesRenderers));
    v(ENGINE_FIELD(_staticRopesRenderers));
    v(ENGINE_FIELD(_staticTree));
    v(ENGINE_FIELD(_dynamicTree));
    v(ENGINE_FIELD(_swingRigidbody), engine::Required);
    v(ENGINE_FIELD(_swingRigidbodyOther), engine::Required);
    v(ENGINE_FIELD(_swingRigidbodyOtherMovePoint));
    v(ENGINE_FIELD(_swingTriggerCollider));
    v(ENGINE_FIELD(_swingCirclePivot), engine::Required);
    v(ENGINE_FIELD(_catInsidePoint), engine::Required);
    v(ENGINE_FIELD(_swingCatFallPoint));
    v(ENGINE_FIELD(_swingTransform), engine::Required);
    v(ENGINE_FIELD(_swingTransformOther), engine::Required);
    v(ENGINE_FIELD(_bangVFX));
}

// The rest positions are stored before the wait, so the poses can be applied even while the cat is
// still on its way. They must be read before anything moves the halves, because later resets and
// the drag limits are measured from them. If no cat comes, the cat fields stay empty and OnEnable
// refuses the ride.
engine::Task<> SwingController::Init() {
    if (engine::Transform* first = _swingTransform.Get()) {
        _startSwingPosition = first->Position();
        _startSwingLocalPosition = first->LocalPosition();
    }
    if (engine::Transform* second = _swingTransformOther.Get()) {
        _startSwingPositionOther = second->Position();
        _startSwingLocalPositionOther = second->LocalPosition();
    }
    _initialized = true;
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    if (!cat) {
        co_return;
    }
    _cat = cat;
    _swingCatTransform = &cat->GetTransform();
    _catAnimationController = cat->GetSwingCatAnimationController();
}

// A joint that is already marked for destruction still shows up among the components, so it is not
// counted. Otherwise a repair right after a break would take the dying joint for a good one and
// leave the halves loose.
bool SwingController::HalvesJoined() const {
    const engine::Rigidbody* first = _swingRigidbody.Get();
    if (!first) {
        return false;
    }
    for (const engine::FixedJoint* joint : first->GetComponents<engine::FixedJoint>()) {
        if (!joint->IsDestroyRequested()) {
            return true;
        }
    }
    return false;
}

// Does nothing when a live joint exists, so it can be called repeatedly without stacking joints.
void SwingController::JoinHalves() {
    engine::Rigidbody* first = _swingRigidbody.Get();
    engine::Rigidbody* second = _swingRigidbodyOther.Get();
    if (!first || !second || HalvesJoined()) {
        return;
    }
    if (const engine::Transform* point = _swingRigidbodyOtherMovePoint.Get()) {
        // Both the transform and the body are moved before the joint is added, so that it is
        // created with the second half already in its place beside the first.
        second->GetTransform().SetPosition(point->Position());
        second->SetPosition(point->Position());
    }
    first->GetGameObject().AddComponent<engine::FixedJoint>().SetConnectedBody(second);
}

void SwingController::SetCirclePivotAngle(float angle) {
    _circleAngle = angle;
    if (engine::Transform* pivot = _swingCirclePivot.Get()) {
        pivot->SetLocalRotation(engine::Quaternion::Euler(angle, 0.0f, 0.0f));
    }
}

// The broken pose is mirrored: the first half shifts by -BROKEN_OFFSET_X and tilts by
// -BROKEN_ANGLE, the second by the positive values, and both get the same vertical offset. The
// offsets are added to the stored rest positions, so repeated calls do not add up.
void SwingController::ApplyPose(bool broken) {
    SetCirclePivotAngle(0.0f);
    if (engine::Transform* first = _swingTransform.Get()) {
        first->SetLocalPosition(
            _startSwingLocalPosition +
            (broken ? engine::Vector3(-BROKEN_OFFSET_X, BROKEN_OFFSET_Y, 0) : engine::Vector3::zero));
        first->SetLocalRotation(broken ? engine::Quaternion::Euler(0, 0, -BROKEN_ANGLE)
                                       : engine::Quaternion::identity);
    }
    if (engine::Transform* second = _swingTransformOther.Get()) {
        second->SetLocalPosition(
            _startSwingLocalPositionOther +
            (broken ? engine::Vector3(BROKEN_OFFSET_X, BROKEN_OFFSET_Y, 0) : engine::Vector3::zero));
        second->SetLocalRotation(broken ? engine::Quaternion::Euler(0, 0, BROKEN_ANGLE)
                                        : engine::Quaternion::identity);
    }
    JoinHalves();
}

// Gives the same straight pose as ApplyPose(false) but leaves the joint alone, so it can also be
// used in the middle of a ride, when the circle is reached.
void SwingController::ResetSeat() {
    SetCirclePivotAngle(0.0f);
    if (engine::Transform* first = _swingTransform.Get()) {
        first->SetLocalPosition(_startSwingLocalPosition);
        first->SetLocalRotation(engine::Quaternion::identity);
    }
    if (engine::Transform* second = _swingTransformOther.Get()) {
        second->SetLocalPosition(_startSwingLocalPositionOther);
        second->SetLocalRotation(engine::Quaternion::identity);
    }
}

// Ignored while the swing is active, since a running ride controls the pose itself and would be
// disturbed; the state is taken over only while the object is off.
void SwingController::UpdateView(bool broken) {
    if (GetGameObject().ActiveInHierarchy()) {
        return;
    }
    _propBroken = broken;
    ApplyPose(broken);
}

void SwingController::SetKinematic(bool kinematic) {
    for (engine::Rigidbody* body : {_swingRigidbody.Get(), _swingRigidbodyOther.Get()}) {
        if (body) {
            body->SetIsKinematic(kinematic);
        }
    }
}

// The moving ropes and tree and the overlay camera are on together, and the still versions are on
// exactly when those are off, so only one set is visible at a time.
void SwingController::SetRopes(bool physical) {
    for (const auto& rope : _dynamicRopesRenderers) {
        if (engine::Transform* t = rope.Get()) {
            t->GetGameObject().SetActive(physical);
        }
    }
    for (const auto& rope : _staticRopesRenderers) {
        if (engine::Transform* t = rope.Get()) {
            t->GetGameObject().SetActive(!physical);
        }
    }
    Get<CameraRelated::Services::IOverlayRendererService>()->SetOverlayCameraState(physical);
    if (engine::Transform* still = _staticTree.Get()) {
        still->GetGameObject().SetActive(!physical);
    }
    if (engine::Transform* moving = _dynamicTree.Get()) {
        moving->GetGameObject().SetActive(physical);
    }
}

void SwingController::SetAnimation(SwingCatAnimationType type) {
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        controller->SetAnimation(type);
    }
}

void SwingController::PlayHeadshot() {
    SetAnimation(SwingCatAnimationType::HEADSHOT);
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        if (engine::ParticleSystem* fx = controller->HeadshotFX()) {
            fx->Play();
        }
    }
}

// Returning early leaves _rideOn false, and this in turn makes OnDisable do nothing, so a refused
// start does not undo things that were never set up.
void SwingController::OnEnable() {
    Cat::Cat* cat = _cat.Get();
    if (!cat || !_initialized) {
        engine::Log::Warning("SwingController: switched on before it has the cat; no ride");
        return;
    }
    _rideOn = true;
    cat->StateChangeRequest(Cat::CatInteractionRequest());
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        controller->SetEnabled(true);
    }
    SetKinematic(false);
    if (engine::Transform* catTransform = _swingCatTransform.Get()) {
        // Scale and position are stored before PutCatOnSeat changes them; OnDisable brings the cat
        // back from these two values.
        _catStartScale = catTransform->LocalScale();
        _catWorldPosition = catTransform->Position();
    }
    // The order matters: the halves are straightened first, then joined in that pose, and only
    // then does the cat become a child of the seat.
    ResetSeat();
    JoinHalves();
    PutCatOnSeat();
    SetRopes(true);
    _isConnected = false;
    _isBroken = false;
    InteractCount = 0;
}

void SwingController::Start() {
    if (const auto& environment = Get<Environment>()) {
        _camera = environment->GetCamera();
    }
    // The drag plane is fixed once, through the position the object has at this moment. Tick later
    // moves the object along with the seat, but the plane stays put, so pointer positions keep
    // mapping to the same depth.
    _plane = engine::Plane(engine::Vector3::forward, GetTransform().Position());
    if (auto* clickable = _clickableObject.Get()) {
        _down = clickable->OnPointerDown().Add(this, &SwingController::HandlePointerDown);
        _up = clickable->OnPointerUp().Add(this, &SwingController::HandlePointerUp);
    }
    if (engine::Collider* trigger = _swingTriggerCollider.Get()) {
        _trigger = trigger->TriggerEnter().Add([this](engine::Collider&) { HandleCircleTrigger(); });
    }
}

// Used both at the start of a ride and after a fall. It also switches the clickable collider back
// on, which HandleCircleTrigger had switched off, so presses reach the swing again only once the
// cat is seated.
void SwingController::PutCatOnSeat() {
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        if (engine::ParticleSystem* fx = controller->HeadshotFX()) {
            fx->Clear();
        }
    }
    engine::Transform* catTransform = _swingCatTransform.Get();
    engine::Transform* seat = _swingTransform.Get();
    const engine::Transform* inside = _catInsidePoint.Get();
    if (catTransform && seat && inside) {
        catTransform->SetParent(seat, true);
        // The cat becomes a child of the seat first, so these local values of the inside point are
        // read in the seat's space; only the rotation is copied as a world value.
        catTransform->SetLocalPosition(inside->LocalPosition());
        catTransform->SetRotation(inside->Rotation());
        catTransform->SetLocalScale(inside->LocalScale());
    }
    SetAnimation(SwingCatAnimationType::SWING_IDLE);
    if (engine::Collider* collider = _clickableCollider.Get()) {
        collider->SetEnabled(true);
    }
}

void SwingController::HandlePointerDown() {
    if (!_rideOn || _isBroken) {
        return;
    }
    Grab().Forget();
}

// Tells a grab from a push by time: if DELAY_TO_CONNECT passes without a cancel, the seat is held,
// while an earlier release cancels the wait and HandlePointerUp treats the press as a push.
engine::Task<> SwingController::Grab() {
    _cts.emplace();
    // Numbers the presses. If press 1 is cancelled and press 2 starts before the first wait has
    // resumed, the first finds 1 != 2 at the end and leaves the newer source alone.
    const int generation = ++_grabGeneration;
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinked({_cts->Token(), DestroyToken()});
    const engine::WaitStatus status = co_await engine::Delay(DELAY_TO_CONNECT, linked.Token()).NoThrow();
    // Checked before any member is written, because the wait may end for the very reason that the
    // component is being destroyed.
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    if (status == engine::WaitStatus::Completed) {
        _isConnected = true;
        engine::Log::Info("SwingController: grabbed");
        Connect();
    } else {
        _isConnected = false;
    }
    // A newer press made its own source.
    if (generation == _grabGeneration) {
        _cts.reset();
    }
}

// The bodies become kinematic so that physics does not work against the drag. Both halves are
// turned level over 0.6 seconds, and a turn left from an earlier grab is killed first so that two
// tweens never drive the same half.
void SwingController::Connect() {
    SetKinematic(true);
    if (engine::Transform* first = _swingTransform.Get()) {
        _tween.Kill();
        _tween = engine::Tweens::LocalRotate(*first, engine::Vector3::zero, 0.6f).SetLink(*this);
    }
    if (engine::Transform* second = _swingTransformOther.Get()) {
        _tweenOther.Kill();
        _tweenOther = engine::Tweens::LocalRotate(*second, engine::Vector3::zero, 0.6f).SetLink(*this);
    }
}

void SwingController::HandlePointerUp() {
    if (!_rideOn || _isBroken) {
        return;
    }
    ++InteractCount;
    SetAnimation(SwingCatAnimationType::SWINGING);
    engine::Log::Info(engine::Format("SwingController: {0} {1}",
                                     _isConnected ? "let go after a grab" : "push", InteractCount));
    // No grab was reached, so the pending wait is cancelled; otherwise it would complete after the
    // release and hold the seat with no finger on it.
    if (!_isConnected) {
        if (_cts) {
            _cts->Cancel();
        }
        const engine::Transform* first = _swingTransform.Get();
        const engine::Vector3 push = (first ? first->Forward() : engine::Vector3::forward) * SWIMING_FORCE;
        // Both halves get the same change of velocity, independent of their mass, so the push
        // moves them together.
        for (engine::Rigidbody* body : {_swingRigidbody.Get(), _swingRigidbodyOther.Get()}) {
            if (body) {
                body->AddForce(push, engine::ForceMode::VelocityChange);
            }
        }
        return;
    }
    // After a grab the seat is simply handed back to physics, without any extra push.
    _isConnected = false;
    SetKinematic(false);
}

// Keeps x within SWIMING_OFFSET_X of the start and y at or above MIN_DRAG_HEIGHT. Depth follows
// the pointer's unclamped height but never exceeds the start: with a start z of 1, a product of
// 0.5 gives min(1, 0.5) = 0.5, while a product of -0.5 gives min(1, 1.5) = 1.
engine::Vector3 SwingController::DragTarget(const engine::Vector3& p) const {
    return {engine::Mathf::Clamp(p.x, _startSwingPosition.x - SWIMING_OFFSET_X,
                                 _startSwingPosition.x + SWIMING_OFFSET_X),
            std::max(p.y, MIN_DRAG_HEIGHT),
            std::min(_startSwingPosition.z, _startSwingPosition.z - DRAG_DEPTH_FACTOR * p.y)};
}

void SwingController::DragToward(const engine::Vector3& point, float deltaTime) {
    const engine::Vector3 target = DragTarget(point);
    // The share of the remaining way covered in this frame. The clamp to 1 makes a long frame land
    // on the target instead of overshooting it; with 2 units left and a share of 0.25, a half
    // moves by 0.5.
    const float t = engine::Mathf::Clamp(deltaTime * DRAG_RATE, 0.0f, 1.0f);
    // Each half aims HALF_OFFSET_X to its own side of the target, so the target is the middle of
    // the seat.
    const engine::Vector3 side(HALF_OFFSET_X, 0, 0);
    if (engine::Transform* first = _swingTransform.Get()) {
        const engine::Vector3 p = first->Position();
        first->SetPosition(p + (target - side - p) * t);
    }
    if (engine::Transform* second = _swingTransformOther.Get()) {
        const engine::Vector3 p = second->Position();
        second->SetPosition(p + (target + side - p) * t);
    }
}

void SwingController::Tick(float deltaTime) {
    // The component's own object follows the first half, whether the seat is swinging freely or
    // being held.
    if (const engine::Transform* first = _swingTransform.Get()) {
        GetTransform().SetPosition(first->Position());
        GetTransform().SetRotation(first->Rotation());
    }
    if (_isConnected) {
        const engine::Camera* camera = _camera.Get();
        const engine::Vector2 pointer = engine::Input::MousePosition();
        // A pointer position that is not finite is skipped and the seat waits where it is; letting
        // it through would put invalid numbers into the transforms.
        if (camera && std::isfinite(pointer.x) && std::isfinite(pointer.y)) {
            const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
            float enter = 0.0f;
            const engine::Vector3 point = _plane.Raycast(ray, enter) ? ray.GetPoint(enter) : ray.origin;
            DragToward(point, deltaTime);
        }
    }
    // After a fall the cat stays down until the player taps or TAP_WAIT_SECONDS have added up,
    // whichever comes first.
    if (_waitingTap) {
        _tapWaited += deltaTime;
        if (engine::Input::GetMouseButtonDown(0) || _tapWaited >= TAP_WAIT_SECONDS) {
            Rollback();
        }
    }
}

void SwingController::Update() {
    Tick(engine::Time::DeltaTime());
}

// Reacts to a circle only during a ride, with the cat on the swing and no fall in progress.
// OnCircle is asked first and decides whether the seat breaks; if it does not, chance decides
// whether the cat falls off.
void SwingController::HandleCircleTrigger() {
    if (!CatOnSwing || !_rideOn || _isBroken) {
        return;
    }
    _propBroken = OnCircle ? OnCircle() : false;
    const float roll = engine::Random::Range(0.0f, 1.0f);
    // A break always goes on. Without one, the roll must be below BREAK_PROBABILITY: at a
    // probability of 0.3, a roll of 0.2 throws the cat off and 0.5 lets the ride continue.
    if (roll >= BREAK_PROBABILITY && !_propBroken) {
        return;
    }
    engine::Log::Info(_propBroken ? "SwingController: the seat breaks"
                                  : "SwingController: the cat falls off");
    // Blocks presses and further circles until the sequence ends or, after a break, until StandUp
    // or a new ride.
    _isBroken = true;
    _isConnected = false;
    if (_cts) {
        _cts->Cancel();
    }
    if (engine::Collider* collider = _clickableCollider.Get()) {
        collider->SetEnabled(false);
    }
    // Physics is off from here, so that the seat stands still at the top, at 180 degrees, and only
    // the tweens turn it.
    SetKinematic(true);
    ResetSeat();
    SetCirclePivotAngle(180.0f);
    engine::Transform* catTransform = _swingCatTransform.Get();
    if (catTransform) {
        // The cat leaves the seat before the turning starts, keeping its world position; as a
        // child it would be swept round with the pivot.
        catTransform->SetParent(nullptr, true);
        catTransform->SetRotation(engine::Quaternion::identity);
    }
    SetAnimation(SwingCatAnimationType::FALL);

    // The callbacks run later and hold this reference instead of a raw pointer, so each can check
    // that the component still exists.
    engine::Ref<SwingController> self(this);
    _catSequence.Kill();
    _catSequence = engine::Tweens::Sequence().SetLink(*this);
    // The cat hangs for 0.5 s, falls for 0.65 s and lands at 1.15 s, then changes to idle at 1.55
    // s, before the seat starts to turn at 1.7 s. Without a fall point the move is left out and
    // the later steps come 0.65 s sooner.
    _catSequence.AppendInterval(0.5f);
    if (catTransform && _swingCatFallPoint.Get()) {
        _catSequence.Append(engine::Tweens::Move(*catTransform, _swingCatFallPoint->Position(), 0.65f)
                                .SetEase(engine::Ease::Linear));
    }
    _catSequence.AppendCallback([self] {
        if (SwingController* c = self.Get()) {
            c->SetAnimation(SwingCatAnimationType::DOWN);
        }
    });
    _catSequence.AppendInterval(0.4f);
    _catSequence.AppendCallback([self] {
        if (SwingController* c = self.Get()) {
            c->SetAnimation(SwingCatAnimationType::IDLE);
        }
    });

    // Each turn starts from the given angle and not from the pivot's current one, so consecutive
    // legs must join up: the end of one is the start of the next.
    auto turn = [self](float from, float to, float seconds) {
        return engine::Tweens::To([from] { return from; },
                                  [self](const float& angle) {
                                      if (SwingController* c = self.Get()) {
                                          c->SetCirclePivotAngle(angle);
                                      }
                                  },
                                  to, seconds)
            .SetEase(engine::Ease::Linear);
    };
    _swingSequence.Kill();
    _swingSequence = engine::Tweens::Sequence().SetLink(*this);
    _swingSequence.AppendInterval(1.7f);
    if (!_propBroken) {
        // The seat reaches 325 degrees and hits the cat at 1.7 + 1.0 = 2.7 s, then carries on for
        // 395 degrees more. It ends at 4.7 s on 720, two full turns, which is the same orientation
        // as 0, so physics can take over from the rest pose.
        _swingSequence.Append(turn(180.0f, 325.0f, 1.0f));
        _swingSequence.AppendCallback([self] {
            if (SwingController* c = self.Get()) {
                c->PlayHeadshot();
            }
        });
        _swingSequence.Append(turn(325.0f, 720.0f, 2.0f));
        _swingSequence.AppendCallback([self] {
            if (SwingController* c = self.Get()) {
                c->SetKinematic(false);
                c->_isBroken = false;
                c->_waitingTap = true;
                c->_tapWaited = 0.0f;
            }
        });
    } else {
        // In a break the turn stops at 345 degrees, where the seat hits the cat and comes apart.
        // _isBroken is not cleared here, so the swing accepts no presses afterwards.
        _swingSequence.Append(turn(180.0f, 345.0f, 1.0f));
        _swingSequence.AppendCallback([self] {
            SwingController* c = self.Get();
            if (!c) {
                return;
            }
            c->PlayHeadshot();
            // HalvesJoined is true only when the first body exists, so the loop below may
            // dereference it. The bang plays only if there was a joint to break.
            if (c->HalvesJoined()) {
                for (engine::FixedJoint* joint : c->_swingRigidbody->GetComponents<engine::FixedJoint>()) {
                    engine::Object::Destroy(joint);
                }
                if (engine::ParticleSystem* bang = c->_bangVFX.Get()) {
                    bang->Play();
                }
            }
            // With the joints on their way out, the halves are released to physics and can fall
            // separately.
            c->SetKinematic(false);
        });
        // The end is announced 2 seconds after the hit, at 4.7 s from the circle, leaving time for
        // the halves to drop.
        _swingSequence.AppendInterval(2.0f);
        _swingSequence.AppendCallback([self] {
            if (SwingController* c = self.Get()) {
                c->OnBrokenSwingAnimationEnded.Raise();
            }
        });
    }
}

// Ends the knocked-down state: the cat goes idle at once and is put back on the seat 0.4 seconds
// later.
void SwingController::Rollback() {
    _waitingTap = false;
    // Steps of the fall that are still queued would otherwise change the animation after the cat
    // has got up.
    _catSequence.Kill();
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        if (engine::ParticleSystem* fx = controller->HeadshotFX()) {
            fx->Stop();
        }
    }
    SetAnimation(SwingCatAnimationType::IDLE);
    _rollback.emplace();
    engine::Ref<SwingController> self(this);
    engine::InvokeAfter(_rollback->Token(), 0.4f, [self] {
        // The ride may have ended during the delay; without this check the cat would be attached
        // to a swing nobody is riding.
        if (SwingController* c = self.Get(); c && c->_rideOn) {
            c->PutCatOnSeat();
        }
    });
}

// Repairs the seat in the middle of a ride: the sequence is stopped before the pose is set, so it
// cannot turn the pivot again, and the halves are held kinematic while they are straightened and
// joined.
void SwingController::StandUp() {
    _isBroken = false;
    _swingSequence.Kill();
    SetKinematic(true);
    ResetSeat();
    JoinHalves();
    Rollback();
    // Cleared so that a later OnDisable leaves the seat whole and not in the broken pose.
    _propBroken = false;
    SetKinematic(false);
}

// Shared by OnDisable and OnDestroy. The tweens are killed and both token sources cancelled before
// they are dropped, so neither a waiting grab nor a delayed return to the seat goes through after
// the ride.
void SwingController::KillMotion() {
    _catSequence.Kill();
    _swingSequence.Kill();
    _tween.Kill();
    _tweenOther.Kill();
    _isConnected = false;
    _waitingTap = false;
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    if (_rollback) {
        _rollback->Cancel();
        _rollback.reset();
    }
}

void SwingController::OnDisable() {
    if (!_rideOn) {
        return;
    }
    _rideOn = false;
    if (Cat::SwingCatAnimationController* controller = _catAnimationController.Get()) {
        controller->SetEnabled(false);
    }
    KillMotion();
    // The sequences may have stopped at any angle, so the pose is set afresh: straight, or broken
    // if the last circle broke the seat.
    ApplyPose(_propBroken);
    SetKinematic(true);
    SetRopes(false);
    if (engine::Transform* catTransform = _swingCatTransform.Get()) {
        // The cat is detached first, because its stored scale was taken outside the seat's
        // hierarchy. It returns to the x and z it came from, with its height set to 0.
        catTransform->SetParent(nullptr, true);
        catTransform->SetPosition({_catWorldPosition.x, 0.0f, _catWorldPosition.z});
        catTransform->SetLocalScale(_catStartScale);
    }
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest());
    }
}

// Start subscribed handlers that refer to this object, so they are removed here; an event raised
// later would otherwise call into a destroyed component.
void SwingController::OnDestroy() {
    KillMotion();
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnPointerDown().Remove(_down);
        clickable->OnPointerUp().Remove(_up);
    }
    if (engine::Collider* trigger = _swingTriggerCollider.Get()) {
        trigger->TriggerEnter().Remove(_trigger);
    }
}

}  // namespace game::Locations::Street

ENGINE_REGISTER_COMPONENT(game::Locations::Street::SwingController);
