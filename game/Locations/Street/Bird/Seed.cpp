/*
 * Plays a dropped seed's arrival: it shrinks, waits, starts to glow and grow back, waits again and
 * then falls. PlaySpawnAnimation starts this as a coroutine that _cts can end at either wait;
 * whoever drops the seed turns gravity off beforehand. From the first wait on, the seed listens
 * for picked-up bodies and stops its glow when it is the one.
 */
#include "game/Locations/Street/Bird/Seed.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Street::Bird {

void Seed::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_glowEffect), engine::Required);
    v(ENGINE_FIELD(_rigidbody), engine::Required);
}

void Seed::UseGravity(bool value) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(value);
    }
}

void Seed::PlaySpawnAnimation() {
    _cts.Cancel();
    // A cancelled source stays cancelled, so each run needs a fresh one.
    _cts = engine::CancellationTokenSource();
    SpawnAnimation(_cts.Token()).Forget();
}

engine::Task<> Seed::SpawnAnimation(engine::CancellationToken token) {
    engine::Transform& transform = GetTransform();
    // Read before the shrink, as it is the size the tween grows back to.
    const engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale({SMALL_SCALE, SMALL_SCALE, SMALL_SCALE});
    const engine::WaitStatus grown = co_await engine::Delay(GROW_DELAY, token).NoThrow();
    // NoThrow reports cancellation as a status; returning here keeps a destroyed seed from being
    // touched.
    if (grown == engine::WaitStatus::Canceled) {
        co_return;
    }
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        _connected = connector->BodyConnected().Add(this, &Seed::HandleConnected);
    }
    Glow();
    _scaleTween = engine::Tweens::Scale(transform, scale, GROW_SECONDS).SetEase(engine::Ease::OutBack);
    const engine::WaitStatus waited = co_await engine::Delay(FALL_DELAY, token).NoThrow();
    if (waited == engine::WaitStatus::Canceled) {
        co_return;
    }
    UseGravity(true);
}

void Seed::Glow() {
    engine::ParticleSystem* glow = _glowEffect.Get();
    if (!glow) {
        return;
    }
    _glowEnable = true;
    // Upright whatever the seed's rotation.
    engine::Transform& effect = glow->GetTransform();
    effect.SetParent(nullptr, true);
    effect.SetRotation(engine::Quaternion::identity);
    effect.SetParent(&GetTransform(), true);
    glow->Play();
}

void Seed::HandleConnected(engine::Rigidbody* body) {
    // The event reports other bodies too. Once the flag is cleared, later pick-ups of this seed
    // end here as well.
    if (!body || body != _rigidbody.Get() || !_glowEnable) {
        return;
    }
    _glowEnable = false;
    if (engine::ParticleSystem* glow = _glowEffect.Get()) {
        glow->Stop();
    }
}

// Ends the waits, the subscription and the tween, each of which could otherwise still reach the
// seed after it is gone.
void Seed::OnDestroy() {
    _cts.Cancel();
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        connector->BodyConnected().Remove(_connected);
    }
    _scaleTween.Kill();
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::Seed);
