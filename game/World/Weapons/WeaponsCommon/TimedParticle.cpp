/*
 * Plays a particle effect and switches its object off after `_lifeTime` seconds. Enabling creates
 * a fresh token source and disabling cancels it, so `Play` belongs after the object is enabled.
 */
#include "game/World/Weapons/WeaponsCommon/TimedParticle.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

void TimedParticle::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particleSystem));
    v(ENGINE_FIELD(_lifeTime), engine::Range(0, 60));
}

void TimedParticle::Play() {
    if (engine::ParticleSystem* particles = _particleSystem.Get()) {
        particles->Play();
    }
    LifeTime(_cancellationToken.Token()).Forget();
}

void TimedParticle::OnEnable() {
    _cancellationToken.Initialize();
}

// Ends a pending wait; otherwise a delay from an earlier use could switch the object off in the
// middle of its next one.
void TimedParticle::OnDisable() {
    _cancellationToken.Cancel();
}

engine::Task<> TimedParticle::LifeTime(engine::CancellationToken token) {
    const engine::WaitStatus status = co_await engine::Delay(_lifeTime, token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    GetGameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(TimedParticle);

}  // namespace game::Weapons
