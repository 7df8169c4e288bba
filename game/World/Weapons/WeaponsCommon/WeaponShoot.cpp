/*
 * Registers pools for the projectile and the optional hit effect, then serves each shot from them.
 * Init has to run before the first Shoot: without a projectile pool a shot only logs a warning and
 * returns null. Dispose drops both pools, so later shots are lost in the same way until Init runs
 * again.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

void WeaponShoot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shootPoint), engine::Required);
    v(ENGINE_FIELD(_displacement), engine::Range(0, 10));
    v(ENGINE_FIELD(_projectile), engine::Required);
    v(ENGINE_FIELD(_hitEffect));
    v(ENGINE_FIELD(_startCount), engine::Range(0, 100));
}

void WeaponShoot::Init(Utils::ObjectPool::IPoolsService& pools) {
    if (Projectiles::WeaponProjectile* projectile = _projectile.Get()) {
        _bulletsPool = pools.RegisterPool(projectile->GetGameObject(), _startCount);
    }
    if (TimedParticle* effect = _hitEffect.Get()) {
        _vfxPool = pools.RegisterPool(effect->GetGameObject(), _startCount);
    }
}

void WeaponShoot::Dispose(Utils::ObjectPool::IPoolsService& pools) {
    // Pools are unregistered by template object, so both references must still point to what Init
    // registered.
    if (Projectiles::WeaponProjectile* projectile = _projectile.Get()) {
        pools.UnregisterPool(projectile->GetGameObject());
    }
    if (TimedParticle* effect = _hitEffect.Get()) {
        pools.UnregisterPool(effect->GetGameObject());
    }
    _bulletsPool.reset();
    _vfxPool.reset();
}

Projectiles::WeaponProjectile* WeaponShoot::Shoot() {
    engine::Transform* point = _shootPoint.Get();
    if (!point) {
        return nullptr;
    }
    return Shoot(point->Position(), point->Forward());
}

Projectiles::WeaponProjectile* WeaponShoot::Shoot(const engine::Vector3& origin, engine::Vector3 direction) {
    if (!_bulletsPool) {
        engine::Log::Warning("WeaponShoot: no projectile pool; the shot is lost");
        return nullptr;
    }
    engine::GameObject& instance = _bulletsPool->GetObject(nullptr, origin, engine::Quaternion::identity);
    auto* projectile = instance.GetComponent<Projectiles::WeaponProjectile>();
    if (!projectile) {
        instance.SetActive(false);
        return nullptr;
    }
    // _vfxPool is null when no hit effect is set, and the projectile is handed that null.
    projectile->Initialize(origin, _vfxPool);
    const engine::Vector2 spread = engine::Random::InsideUnitCircle();
    // Only x and y are spread: with _displacement 0.1 and a sample of (0.5, -0.5), the direction
    // (0, 0, 1) becomes (0.05, -0.05, 1).
    direction = engine::Vector3(direction.x + spread.x * _displacement,
                                direction.y + spread.y * _displacement, direction.z);
    projectile->LookAt(direction);
    projectile->MoveInDirection(direction);
    return projectile;
}

}  // namespace game::Weapons
