/*
 * Drives a camera head through a small state machine and ends it when a projectile hits.
 * StartAsync either shows the broken pose and stops there, or starts the sweep, waits for the cat
 * and subscribes to physics steps, zone picks and trigger hits. FixedTick switches between
 * sweeping and following, while TriggerAnimation takes the head over during an alert and hands it
 * back afterwards. The sweep, the alert turns and the break share _animationTween, so each path
 * kills or replaces what ran before. Once _activated is false, later picks and hits are ignored
 * and the head is left alone.
 */
#include "game/Locations/Market/SecurityCamera/CameraProps.h"

#include <cmath>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Observable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraZone.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Locations::Market::SecurityCamera {

using Registry = engine::Optional<ISecurityCameraService>;

void CameraProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_id));
    v(ENGINE_FIELD(_zone), engine::Required);
    v(ENGINE_FIELD(_cameraModel), engine::Required);
    v(ENGINE_FIELD(_cameraBase), engine::Required);
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_brokenParticles));
    v(ENGINE_FIELD(_triggerDistance));
    v(ENGINE_FIELD(_rotationRange));
    v(ENGINE_FIELD(_fullRotationDuration));
    v(ENGINE_FIELD(_bubble), engine::Required);
}

float CameraProps::SweepDuration(float currentYaw, float targetYaw, const engine::Vector2& range,
                                 float fullRotationDuration) {
    const float span = std::abs(range.y - range.x);
    // Equal ends would give a speed of zero and a division by it below. The negated comparison
    // also catches a duration that is not a number.
    if (span <= 0.0f || !(fullRotationDuration > 0.0f)) {
        return 0.0f;
    }
    // In (-180, 180]: a yaw read back as 315 is the -45 end of a range that crosses 0.
    const float turn = std::abs(engine::Mathf::DeltaAngle(currentYaw, targetYaw));
    // Degrees to turn divided by degrees per second: a range of -45 to 45 in 3 s gives 30 degrees
    // per second, so going from 15 to 45 takes 1 s.
    return turn / (span / fullRotationDuration);
}

float CameraProps::HeadYaw() const {
    const engine::Transform* head = _cameraModel.Get();
    if (!head) {
        return 0.0f;
    }
    // From the facing, not the Euler angles: a yaw of 180 may read back as (180, 0, 180).
    const engine::Vector3 facing = head->LocalRotation() * engine::Vector3::forward;
    // The arctangent gives -180 to 180 and Repeat moves it into 0 to 360, so a head at -45 reads
    // as 315.
    return engine::Mathf::Repeat(std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg, 360.0f);
}

void CameraProps::Start() {
    StartAsync().Forget();
}

engine::Task<> CameraProps::StartAsync() {
    // The scale has to be saved before it is set to zero, since TriggerAnimation grows the bubble
    // back to this value.
    _bubbleDefaultScale = _bubble->LocalScale();
    _bubble->SetLocalScale(engine::Vector3::zero);
    auto registry = Get<Registry>();
    if (!registry) {
        engine::Log::Warning("CameraProps {0}: no broken-camera registry; a break lasts this visit only",
                             Name());
    }
    // A camera already broken takes the pose at once and returns before subscribing to anything,
    // so no tick, pick or hit reaches it.
    if (registry && registry->IsCameraBroken(_id)) {
        _activated = false;
        _collider->SetEnabled(false);
        AnimateBrokenState(0.0f).Forget();
        _initialized.Raise(false);
        co_return;
    }
    _activated = true;
    _state = State::Searching;
    // The sweep starts before the wait for the cat, so the head moves even while no cat exists.
    StartSweep();
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    // A target given through SetTarget during the wait is kept.
    if (cat && !_target) {
        _target = engine::Ref<engine::Transform>(&cat->GetTransform());
    }
    if (SecurityCameraZone* zone = _zone.Get()) {
        _pickHandle = zone->ItemPickHandler().Add(this, &CameraProps::HandlePick);
    }
    _disposables.Add(engine::EveryFixedUpdate(*this).Subscribe([this] { FixedTick(); }));
    _triggerHandle = _collider->TriggerEnter().Add(this, &CameraProps::HandleCollision);
    _initialized.Raise(true);
}

bool CameraProps::CatInFollowRange() const {
    const engine::Transform* target = _target.Get();
    const engine::Transform* head = _cameraModel.Get();
    return target && head &&
           engine::Vector3::Distance(head->Position(), target->Position()) < _triggerDistance;
}

void CameraProps::FixedTick() {
    engine::Transform* head = _cameraModel.Get();
    if (!head) {
        return;
    }
    // Updated before the early return, so the look point stays current during an alert and after a
    // break too.
    _lookPoint = head->Position() + head->Forward() * _triggerDistance;
    engine::Transform* target = _target.Get();
    if (!target || !_activated || _state == State::Triggered) {
        return;
    }
    const bool inRange = CatInFollowRange();
    if (_state == State::Follow) {
        if (inRange) {
            // Aims a quarter of the way from the present look point to the cat, so the head eases
            // towards it over several steps. With the two 4 units apart, the aim moves 1 unit.
            const engine::Vector3 aim = _lookPoint + (target->Position() - _lookPoint) * 0.25f;
            head->LookAt(aim);
        } else {
            _state = State::Searching;
            StartSweep();
        }
    } else if (_state == State::Searching && inRange) {
        // The state changes before the kill, so a sweep routine that wakes up because of it fails
        // its loop test and starts no further turn.
        _state = State::Follow;
        _animationTween.Kill();
    }
}

void CameraProps::StartSweep() {
    SearchingAnimation().Forget();
}

engine::Task<> CameraProps::SearchingAnimation() {
    // Takes the newest number; an older routine still waiting on its tween sees the mismatch when
    // it wakes and leaves.
    const int sweep = ++_sweep;
    // A range with equal ends has nowhere to sweep to.
    if (engine::Mathf::Approximately(_rotationRange.x, _rotationRange.y)) {
        co_return;
    }
    while (sweep == _sweep && _state == State::Searching && _activated) {
        engine::Transform* head = _cameraModel.Get();
        if (!head) {
            co_return;
        }
        const float target = _direction == Direction::Right ? _rotationRange.y : _rotationRange.x;
        // The yaw is read afresh for each turn, because following or an alert may have left the
        // head anywhere. A shorter way to the end then takes less time at the same speed.
        const float duration = SweepDuration(HeadYaw(), target, _rotationRange, _fullRotationDuration);
        _animationTween = engine::Tweens::LocalRotate(*head, {0, target, 0}, duration);
        const engine::WaitStatus status = co_await _animationTween.WithCancellation(DestroyToken()).NoThrow();
        if (status == engine::WaitStatus::Canceled || sweep != _sweep) {
            co_return;
        }
        // Reached only when the wait was not cancelled and no newer sweep has begun, so a
        // superseded routine cannot flip the direction for its successor.
        _direction = _direction == Direction::Right ? Direction::Left : Direction::Right;
    }
}

void CameraProps::HandlePick(Cat::PropsInteraction::PickLocker* locker) {
    if (!_activated || !locker) {
        return;
    }
    engine::Log::Info("CameraProps {0}: a grab under the camera; the alert shows", _id);
    TriggerAnimation(locker->GetTransform().Position()).Forget();
}

engine::Task<> CameraProps::TriggerAnimation(engine::Vector3 target) {
    // Moved out and cleared before the cancel, so an earlier alert that resumes during Cancel
    // finds no source left in the member.
    if (_ctx) {
        engine::CancellationTokenSource old = std::move(*_ctx);
        _ctx.reset();
        old.Cancel();
        old.Dispose();
    }
    // Linked to the destroy token, so both a new grab and the destruction of the camera end the
    // waits below.
    _ctx.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
    const engine::CancellationToken token = _ctx->Token();
    // This state makes FixedTick return early and ends the sweep loop, which leaves the head to
    // the tween below.
    _state = State::Triggered;
    _animationTween.Kill();
    _animationTween = engine::Tweens::LookAt(*_cameraModel, target, LOOK_AT_OBJECT);
    _bubbleTween.Kill();
    _bubble->SetLocalScale(engine::Vector3::zero);
    _bubbleTween = engine::Tweens::Scale(*_bubble, _bubbleDefaultScale, BUBBLE_ANIMATION);
    _bubbleTween.SetEase(engine::Ease::OutBack);
    // The delay runs alongside the 0.25 s growth, so the bubble stands at full size for about 1.75
    // s before it shrinks.
    const engine::WaitStatus waited = co_await engine::Delay(BUBBLE_TIME, token).NoThrow();
    if (waited == engine::WaitStatus::Canceled) {
        co_return;
    }
    _bubbleTween = engine::Tweens::Scale(*_bubble, NEAR_ZERO, BUBBLE_ANIMATION);
    _bubbleTween.SetEase(engine::Ease::OutBack);
    const engine::WaitStatus shrunk = co_await _bubbleTween.WithCancellation(token).NoThrow();
    // A break does not cancel the token, so the bubble still shrinks away; this check then keeps
    // the head from turning again.
    if (shrunk == engine::WaitStatus::Canceled || !_activated) {
        co_return;
    }
    if (!CatInFollowRange()) {
        _state = State::Searching;
        StartSweep();
        co_return;
    }
    _animationTween.Kill();
    // The target can be dereferenced here, because CatInFollowRange has just returned true and
    // nothing was awaited since.
    _animationTween = engine::Tweens::LookAt(*_cameraModel, _target->Position(), LOOK_AT_CAT);
    const engine::WaitStatus turned = co_await _animationTween.WithCancellation(token).NoThrow();
    if (turned == engine::WaitStatus::Canceled) {
        co_return;
    }
    // If the cat left during the turn, the next FixedTick finds it out of range and goes back to
    // sweeping.
    _state = State::Follow;
}

void CameraProps::HandleCollision(engine::Collider& other) {
    if (!_activated) {
        return;
    }
    auto* projectile = other.GetGameObject().GetComponentInParent<Weapons::Projectiles::WeaponProjectile>();
    if (!projectile) {
        return;
    }
    if (auto registry = Get<Registry>()) {
        registry->RegisterBrokenCamera(_id);
    }
    // The collider and the flag are switched off before the animation starts, so a second
    // projectile during the break is ignored and stays active.
    _collider->SetEnabled(false);
    projectile->GetGameObject().SetActive(false);
    _activated = false;
    engine::Log::Info("CameraProps {0}: broken by a projectile", _id);
    Disable().Forget();
}

// The listeners hear of the break only after the flip has ended, and not at all if the camera is
// destroyed meanwhile.
engine::Task<> CameraProps::Disable() {
    for (const engine::Ref<engine::ParticleSystem>& particles : _brokenParticles) {
        if (engine::ParticleSystem* system = particles.Get()) {
            system->Play();
        }
    }
    co_await AnimateBrokenState(BREAK_DURATION);
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    _cameraDisable.Raise();
}

engine::Task<> CameraProps::AnimateBrokenState(float duration) {
    // The tween may be turning the head at this moment; killing it leaves the head where it is
    // while the base flips.
    _animationTween.Kill();
    engine::Transform& base = *_cameraBase;
    const engine::Vector3 euler = base.LocalEulerAngles();
    // Only the X angle changes, so the mount turns upside down and keeps its yaw and roll.
    const engine::Vector3 broken{180, euler.y, euler.z};
    if (duration <= 0.0f) {
        base.SetLocalEulerAngles(broken);
        co_return;
    }
    _animationTween = engine::Tweens::LocalRotate(base, broken, duration);
    _animationTween.SetEase(engine::Ease::OutBack);
    co_await _animationTween.WithCancellation(DestroyToken()).NoThrow();
}

void CameraProps::LockItemInSearchArea(bool isLocked) {
    if (SecurityCameraZone* zone = _zone.Get()) {
        if (isLocked) {
            zone->LockItems();
        } else {
            zone->UnlockItems();
        }
    }
}

void CameraProps::OnDestroy() {
    _disposables.Dispose();
    if (SecurityCameraZone* zone = _zone.Get()) {
        zone->ItemPickHandler().Remove(_pickHandle);
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->TriggerEnter().Remove(_triggerHandle);
    }
    // The alert is cancelled before its tweens are killed, so its routine leaves through a
    // cancelled branch.
    if (_ctx) {
        _ctx->Cancel();
        _ctx->Dispose();
        _ctx.reset();
    }
    _bubbleTween.Kill(true);
    _animationTween.Kill(true);
}

}  // namespace game::Locations::Market::SecurityCamera

ENGINE_REGISTER_COMPONENT(game::Locations::Market::SecurityCamera::CameraProps);
