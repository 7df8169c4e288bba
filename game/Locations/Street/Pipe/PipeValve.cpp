/*
 * Takes the valve from pointer events to open gas. A click calls Interact once, while pointer-down
 * starts a hold loop that calls it repeatedly; both paths meet in Interact, which lets one turn
 * run at a time and counts it after PlayAnimation completes. The turn that reaches MAX_INTERACTION
 * raises the event, has FellDown throw the wheel, and then starts the particles and the leak
 * sound. The waits are tied to the destroy token, so they end with the component.
 */
#include "game/Locations/Street/Pipe/PipeValve.h"

#include "engine/async/Wait.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Pipe {

void PipeValve::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_meshCollider), engine::Required);
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_audioSource));
    v(ENGINE_FIELD(_gasLeak));
    v(ENGINE_FIELD(_gasParticle));
}

void PipeValve::OnEnable() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &PipeValve::HandleClick);
        _down = clickable->OnPointerDown().Add(this, &PipeValve::HandleMouseDown);
        _up = clickable->OnPointerUp().Add(this, &PipeValve::HandleMouseUp);
    }
}

void PipeValve::OnDisable() {
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
        clickable->OnPointerDown().Remove(_down);
        clickable->OnPointerUp().Remove(_up);
    }
}

void PipeValve::OnDestroy() {
    _cts.Cancel();
    _removalCts.Cancel();
    _sequence.Kill();
}

void PipeValve::StopParticle() {
    if (auto* particle = _gasParticle.Get()) {
        particle->Stop();
    }
}

void PipeValve::StopAudio() {
    if (auto* leak = _gasLeak.Get()) {
        leak->Stop();
    }
}

void PipeValve::HandleClick() {
    Interact().Forget();
}

engine::Task<> PipeValve::Interact() {
    // A call during a turn or after the last one is dropped, not queued: five quick taps give one
    // turn.
    if (_proccesing || _counter >= MAX_INTERACTION) {
        co_return;
    }
    _proccesing = true;
    if (auto* squeak = _audioSource.Get()) {
        squeak->Play();
    }
    const bool completed = co_await PlayAnimation();
    if (!completed) {
        co_return;  // the valve is gone with its location
    }
    ++_counter;
    engine::Log::Info("PipeValve {0}: turn {1} of {2}", Name(), _counter, MAX_INTERACTION);
    if (_counter < MAX_INTERACTION) {
        _proccesing = false;
        co_return;
    }
    if (auto* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    // Cancels a hold loop that may have started this turn; the loop checks its token as soon as
    // Interact returns and stops without another pause.
    _cts.Cancel();
    engine::Log::Info("PipeValve {0}: the gas is open", Name());
    // Raised before FellDown, so listeners still find the wheel kinematic and in place.
    _opened.Raise();
    FellDown();
    if (auto* particle = _gasParticle.Get()) {
        particle->Play();
    }
    if (auto* leak = _gasLeak.Get()) {
        leak->Play();
    }
}

engine::Task<bool> PipeValve::PlayAnimation() {
    _sequence.Kill();
    engine::Transform& valve = GetTransform();
    engine::Transform* wheel = _rigidbody.Get() ? &_rigidbody->GetTransform() : nullptr;
    // End values are taken from the present pose, so turns add up: five turns of 150 degrees make
    // 750, and five moves of 0.01 draw the valve back 0.05 in all.
    const engine::Vector3 valveEuler = valve.LocalEulerAngles();
    _sequence = engine::Tweens::Sequence();
    _sequence.Join(engine::Tweens::LocalRotate(valve, valveEuler + engine::Vector3(0, 0, 150), 0.7f)
                       .SetEase(engine::Ease::OutSine));
    _sequence.Join(engine::Tweens::Move(valve, valve.Position() - valve.Forward() * 0.01f, 0.5f)
                       .SetEase(engine::Ease::OutSine));
    if (wheel) {
        const engine::Vector3 wheelEuler = wheel->LocalEulerAngles();
        const engine::Vector3 rest = wheel->LocalScale();
        _sequence.Join(engine::Tweens::Scale(*wheel, rest * 1.15f, 0.25f).SetEase(engine::Ease::OutBack));
        _sequence.Join(engine::Tweens::LocalRotate(*wheel, wheelEuler + engine::Vector3(0, 5, 2.5f), 0.7f)
                           .SetEase(engine::Ease::OutSine));
        // The shrink starts at 0.45 s and lasts 0.25 s, so it ends at 0.7 s together with the
        // rotation, and the wheel is back at its rest scale when the next turn reads it.
        _sequence.Insert(0.45f, engine::Tweens::Scale(*wheel, rest, 0.25f).SetEase(engine::Ease::OutBack));
    }
    const engine::WaitStatus status = co_await _sequence.WithCancellation(DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        engine::Log::Info("PipeValve {0}: canceled animation", Name());
        co_return false;
    }
    co_return true;
}

void PipeValve::HandleMouseDown() {
    // A repeated pointer-down is ignored until the pointer-up, so it cannot restart the hold
    // delay.
    if (_fingerDown) {
        return;
    }
    _fingerDown = true;
    LaunchHoldHandler().Forget();
}

void PipeValve::HandleMouseUp() {
    _cts.Cancel();
    _fingerDown = false;
    _fingerHold = false;
}

engine::Task<> PipeValve::LaunchHoldHandler() {
    _cts.Cancel();
    _cts = engine::CancellationTokenSource::CreateLinked({DestroyToken()});
    // The loop keeps its own token because a release and a new press replace _cts; reading _cts
    // instead would let the old loop run on beside the new one.
    const engine::CancellationToken token = _cts.Token();
    const engine::WaitStatus held = co_await engine::Delay(HOLD_DELAY, token).NoThrow();
    if (held != engine::WaitStatus::Completed || !_fingerDown) {
        co_return;
    }
    _fingerHold = true;
    while (_fingerHold && _fingerDown) {
        // A turn of 0.7 s and a pause of 0.25 s put the starts 0.95 s apart. If a tap's turn is
        // still running, Interact returns at once and the loop tries again after the pause.
        co_await Interact();
        if (token.IsCancellationRequested()) {
            co_return;
        }
        const engine::WaitStatus paused = co_await engine::Delay(HOLD_PAUSE, token).NoThrow();
        if (paused != engine::WaitStatus::Completed || _counter >= MAX_INTERACTION) {
            co_return;
        }
    }
}

void PipeValve::FellDown() {
    if (auto* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    if (auto* mesh = _meshCollider.Get()) {
        mesh->SetEnabled(true);
    }
    if (auto* body = _rigidbody.Get()) {
        // A kinematic body ignores forces, so this has to come before the impulse.
        body->SetIsKinematic(false);
        body->AddForce(GetTransform().Forward() * -VALVE_THROW_FORCE, engine::ForceMode::Impulse);
    }
    LaunchAwaitableDestroy().Forget();
}

engine::Task<> PipeValve::LaunchAwaitableDestroy() {
    _removalCts.Cancel();
    _removalCts = engine::CancellationTokenSource::CreateLinked({DestroyToken()});
    const engine::WaitStatus status =
        co_await engine::Delay(WHEEL_REMOVE_DELAY, _removalCts.Token()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    if (auto* body = _rigidbody.Get()) {
        engine::Log::Info("PipeValve {0}: the wheel is removed", Name());
        // Destroys the object that carries the rigidbody, not the valve component, so StopParticle
        // and StopAudio can still be called afterwards.
        engine::Object::Destroy(body->GetGameObject());
    }
}

}  // namespace game::Locations::Street::Pipe

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Pipe::PipeValve);
