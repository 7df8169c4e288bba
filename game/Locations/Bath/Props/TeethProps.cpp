/*
 * Runs the teeth in a circle by hanging them under a pivot and spinning that pivot. Begin waits
 * for the cat and then subscribes to the connector and location events. A release starts Move,
 * whose sequence ends in StartStep, which swaps the parenting and turns the body into a trigger;
 * Move then starts the endless spin. StopMove undoes all of this from whatever stage was reached,
 * guided by _isMooving, _onPivot and _disposable.
 */
#include "game/Locations/Bath/Props/TeethProps.h"

#include "engine/anim/Animator.h"
#include "engine/async/InvokeAfter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"

namespace game::Locations::Bath::Props {

void TeethProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_collider));
    v(ENGINE_FIELD(_animator));
    v(ENGINE_FIELD(_teethRotationTransform));
    v(ENGINE_FIELD(_radiusRotation));
    v(ENGINE_FIELD(_speedRotation));
    v(ENGINE_FIELD(_delayToMove));
    v(ENGINE_FIELD(_durationToSelectStartPosition));
}

// Only references left unset in the fields are looked up on this object; the pivot has no such
// fallback.
void TeethProps::Start() {
    if (!_rigidbody) {
        _rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    }
    if (!_collider) {
        _collider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    }
    if (!_animator) {
        _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    Begin().Forget();
}

engine::Task<> TeethProps::Begin() {
    // Subscribing comes after this wait, so no event reaches the teeth before _cat and
    // _startRotation are set.
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(DestroyToken());
    _cat = engine::Ref<Cat::Cat>(cat);
    _startRotation = GetTransform().EulerAngles();
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connected = connector.BodyConnected().Add([this](engine::Rigidbody* body) { BodyConnected(body); });
    _released = connector.BodyReleased().Add(
        [this](engine::Rigidbody* body, bool click) { BodyReleased(body, click); });
    _loading = Get<GameLocations::ILocationService>()->LocationLoadingStarted().Add(
        [this](const GameLocations::LocationSwitchData&) { StopMove(); });
}

void TeethProps::BodyConnected(engine::Rigidbody* body) {
    if (body && body == _rigidbody.Get()) {
        StopMove();
    }
}

void TeethProps::BodyReleased(engine::Rigidbody* body, bool) {
    // A mere tap counts as a release too.
    if (body && body == _rigidbody.Get()) {
        Move().Forget();
    }
}

engine::Task<> TeethProps::Move() {
    if (_isMooving) {
        co_return;
    }
    // Set before the delay, so a second release during the wait is ignored and StopMove can
    // already cancel the start.
    _isMooving = true;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(MOVE_PARAMETER, true);
    }
    const float sign = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    engine::Transform& transform = GetTransform();
    engine::Vector3 floor = transform.Position();
    floor.y = 0;
    _sequence = engine::Tweens::Sequence();
    // With the default values the teeth wait 1 s, then move down and turn upright together for 0.4
    // s, so StartStep runs at 1.4 s.
    _sequence.AppendInterval(_delayToMove)
        .Append(engine::Tweens::Move(transform, floor, _durationToSelectStartPosition))
        .Join(engine::Tweens::Rotate(transform, engine::Vector3::zero, _durationToSelectStartPosition))
        .AppendCallback([this, sign] { StartStep(sign); });
    co_await _sequence.WithCancellation(DestroyToken());
    // StopMove may have cleared the flag during the wait; the pivot must not start spinning then.
    if (!_isMooving) {
        co_return;
    }
    engine::Transform* pivot = _teethRotationTransform.Get();
    if (!pivot) {
        co_return;
    }
    // After an earlier run _tween still refers to the turn back that StopMove started.
    _tween.Kill(false);
    // One turn takes 360 / _speedRotation seconds: 1 s at the default 360, 2 s at 180, so the
    // speed must not be zero. Linear easing keeps the pace even across loops, which go on until
    // the tween is killed.
    _tween = engine::Tweens::LocalRotate(*pivot, {0, sign * 360, 0}, 360 / _speedRotation,
                                         engine::RotateMode::LocalAxisAdd)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart);
    engine::Log::Info("TeethProps {0}: running {1}", Name(), sign > 0 ? "to the right" : "to the left");
}

void TeethProps::StartStep(float sign) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // From here the tween drives the transform, so physics must neither move nor interpolate
        // the body. As a trigger the collider reports touches to HandleTouch instead of pushing
        // things.
        body->SetIsKinematic(true);
        body->SetInterpolation(engine::RigidbodyInterpolation::None);
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(true);
        _disposable = collider->TriggerEnter().Add([this](engine::Collider& other) { HandleTouch(other); });
    }
    engine::Transform* pivot = _teethRotationTransform.Get();
    if (!pivot) {
        return;
    }
    engine::Transform& transform = GetTransform();
    // The pivot is taken out from under the teeth first, since StopMove leaves it as their child
    // and a transform cannot be parented to its own child.
    pivot->SetParent(transform.Parent(), true);
    // The offset is the circle's radius, 0.75 to the right or left by default. The sign also flips
    // the spin, so the teeth set off in the same direction either way, only curving to the other
    // side.
    pivot->SetPosition(transform.Position() + transform.Right() * _radiusRotation * sign);
    transform.SetParent(pivot, true);
    _onPivot = true;
}

void TeethProps::HandleTouch(engine::Collider& other) {
    const int layer = other.GetGameObject().Layer();
    Cat::Cat* cat = _cat.Get();
    const bool catBody =
        (cat && layer == cat->CatLayer()) || layer == engine::LayerMask::NameToLayer(CAT_BODY_LAYER);
    if (!catBody) {
        if (layer != engine::LayerMask::NameToLayer(FLOOR_LAYER)) {
            StopMove();
        }
        return;
    }
    // The cool-down starts only with an actual flinch, so touching a cat in another state does not
    // use it up. After a flinch at 0 s, a touch at 2 s does nothing and one at 3.5 s can hurt
    // again.
    if (cat && dynamic_cast<Cat::CatIdleState*>(cat->CurrentState()) && !_onCoolDown) {
        Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::HURT).Forget();
        SetCoolDown();
    }
}

void TeethProps::SetCoolDown() {
    if (_onCoolDown) {
        return;
    }
    _onCoolDown = true;
    // The cool-down ends with the teeth.
    engine::InvokeAfter(*this, COOLDOWN_TIME, [this] { _onCoolDown = false; });
}

// Does nothing unless a run has begun, so a grab, a bump and a location load may each call it in
// any order.
void TeethProps::StopMove() {
    if (!_isMooving) {
        return;
    }
    _isMooving = false;
    engine::Collider* collider = _collider.Get();
    if (collider) {
        collider->SetIsTrigger(false);
        // The handle is not valid yet when the stop comes before StartStep has subscribed.
        if (_disposable.IsValid()) {
            collider->TriggerEnter().Remove(_disposable);
        }
    }
    _disposable = {};
    _sequence.Kill(false);
    _tween.Kill(false);
    _tween = engine::Tweens::Rotate(GetTransform(), _startRotation, _durationToSelectStartPosition);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetBool(MOVE_PARAMETER, false);
    }
    // Before StartStep the parenting is unchanged and must be left alone. Otherwise the teeth
    // leave the pivot first and only then take it back as their child; the reverse order would
    // form a cycle.
    if (_onPivot) {
        if (engine::Transform* pivot = _teethRotationTransform.Get()) {
            engine::Transform& transform = GetTransform();
            transform.SetParent(pivot->Parent(), true);
            pivot->SetParent(&transform, true);
        }
        _onPivot = false;
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    }
    engine::Log::Info("TeethProps {0}: stopped", Name());
}

// Does not go through StopMove, which would start a new tween on an object being destroyed. The
// handlers and the sequence callback capture this, so they are removed or killed here.
void TeethProps::OnDestroy() {
    if (engine::Collider* collider = _collider.Get(); collider && _disposable.IsValid()) {
        collider->TriggerEnter().Remove(_disposable);
    }
    _sequence.Kill(false);
    _tween.Kill(false);
    if (auto connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>()) {
        connector->BodyConnected().Remove(_connected);
        connector->BodyReleased().Remove(_released);
    }
    if (auto location = Get<GameLocations::ILocationService>()) {
        location->LocationLoadingStarted().Remove(_loading);
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::TeethProps);
