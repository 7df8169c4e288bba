/*
 * Carries the flight shared by the projectiles, from activation to the return to the pool.
 * Initialize places and activates the object, which readies the cancellation token in OnEnable;
 * MoveInDirection then sets the velocity and starts the lifetime with that token, so it must come
 * after Initialize. The lifetime ends by deactivating its target, and OnDisable cancels the token,
 * which also stops a wait that is still running when something else ends the flight.
 */
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/ForceMode.h"
#include "game/World/Weapons/WeaponsCommon/TimedParticle.h"

namespace game::Weapons::Projectiles {

void WeaponProjectileLifeTime::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_transform));
    v(ENGINE_FIELD(_lifeTime), engine::Range(0, 60));
    v(ENGINE_FIELD(_isDecreaseScale));
}

void WeaponProjectileSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_speed), engine::Range(0, 200));
    v(ENGINE_FIELD(_isRandomRotation));
}

void WeaponProjectile::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_lifeTime));
    v(ENGINE_FIELD(_settings));
    v(ENGINE_FIELD(_shakeDuration), engine::Range(0, 10));
    v(ENGINE_FIELD(_strength), engine::Range(0, 10));
    v(ENGINE_FIELD(_vibrato), engine::Range(0, 100));
}

engine::Task<> WeaponProjectileLifeTime::Activate(engine::CancellationToken token) {
    // Copied before the first wait, so nothing of this struct is read after it; the projectile may
    // be gone by then.
    const engine::Ref<engine::Transform> target = _transform;
    const float lifeTime = _lifeTime;
    if (!target) {
        co_return;
    }
    // A pooled object that shrank on its last flight comes back at scale 0 and would stay
    // invisible.
    target->SetLocalScale(engine::Vector3::one);
    if (_isDecreaseScale) {
        float elapsed = 0;
        while (elapsed < lifeTime) {
            const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
            if (status == engine::WaitStatus::Canceled || !target) {
                co_return;
            }
            elapsed += engine::Time::DeltaTime();
            // With a lifetime of 3 s the scale is 0.75 after 0.75 s. The last frame usually
            // overshoots, so it is set to 0 there instead of going negative. A lifetime of 0 skips
            // the loop, so there is no division by zero.
            const float scale = elapsed >= lifeTime ? 0.0f : 1.0f - elapsed / lifeTime;
            target->SetLocalScale(engine::Vector3::one * scale);
        }
    } else {
        const engine::WaitStatus status = co_await engine::Delay(lifeTime, token).NoThrow();
        if (status == engine::WaitStatus::Canceled || !target) {
            co_return;
        }
    }
    target->GetGameObject().SetActive(false);
}

void WeaponProjectile::OnEnable() {
    _cancellationToken.Initialize();
}

void WeaponProjectile::OnDisable() {
    _cancellationToken.Cancel();
}

void WeaponProjectile::Start() {
    if (_sceneEnvironmentProvider) {
        _shaker = engine::Ref<Utils::CameraShake::Shaker>(_sceneEnvironmentProvider->GetShaker());
    }
}

void WeaponProjectile::Initialize(const engine::Vector3& spawnPosition,
                                  std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) {
    _vfxPool = std::move(vfxPool);
    GetTransform().SetPosition(spawnPosition);
    GetGameObject().SetActive(true);
}

void WeaponProjectile::LookAt(const engine::Vector3& direction) {
    engine::Transform& transform = GetTransform();
    if (_settings.IsRandomRotation()) {
        transform.LookAt(engine::Random::InsideUnitSphere() * 100.0f);
    } else {
        // Launched along +z from the origin, the projectile looks at (0, 0, -1).
        transform.LookAt(transform.Position() - direction);
    }
}

void WeaponProjectile::MoveInDirection(const engine::Vector3& direction) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // Clears the speed left from an earlier flight, since the force below adds to it.
        // VelocityChange ignores the mass, and the direction is not normalised here: a unit vector
        // at speed 10 gives 10 units per second, one of length 2 gives 20.
        body->SetVelocity(engine::Vector3::zero);
        body->AddForce(direction * _settings.Speed(), engine::ForceMode::VelocityChange);
    }
    _lifeTime.Activate(_cancellationToken.Token()).Forget();
}

void WeaponProjectile::ShakeCamera(bool withSway) {
    Utils::CameraShake::Shaker* shaker = _shaker.Get();
    // Covers a hit that comes before Start has stored the shaker.
    if (!shaker && _sceneEnvironmentProvider) {
        shaker = _sceneEnvironmentProvider->GetShaker();
    }
    if (!shaker) {
        return;
    }
    // Bound to the shaker's own token, so the shake goes on after the projectile is deactivated.
    shaker->Shake(_shakeDuration, _strength, _vibrato, shaker->DestroyToken()).Forget();
    if (withSway) {
        shaker->AddFluctuation(_shakeDuration);
    }
}

void WeaponProjectile::PlayHitEffect(const engine::Vector3& position) {
    if (!_vfxPool) {
        return;
    }
    engine::GameObject& effect = _vfxPool->GetObject(nullptr, position, engine::Quaternion::identity);
    effect.GetTransform().SetPosition(position);
    if (TimedParticle* particle = effect.GetComponent<TimedParticle>()) {
        particle->Play();
    }
}

void WeaponProjectile::SetKinematic(bool kinematic) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        if (kinematic) {
            // A kinematic body keeps no motion of its own: the projectile stays where it hit.
            body->SetVelocity(engine::Vector3::zero);
            // MoveInDirection resets only the linear velocity, so leftover spin has to be dropped
            // here.
            body->SetAngularVelocity(engine::Vector3::zero);
        }
        body->SetIsKinematic(kinematic);
    }
}

}  // namespace game::Weapons::Projectiles
