#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Utils/ObjectPool/IPoolsService.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"
#include "game/World/Weapons/WeaponsCommon/TimedParticle.h"

namespace game::Weapons {

// The shot: a pooled projectile leaves the shoot point along its forward axis with a small spread.
struct WeaponShoot {
    ENGINE_TYPE_NAME(WeaponShoot)
    engine::Ref<engine::Transform> _shootPoint;
    float _displacement = 0;
    engine::Ref<Projectiles::WeaponProjectile> _projectile;
    engine::Ref<TimedParticle> _hitEffect;
    int _startCount = 3;
    ENGINE_FIELDS(WeaponShoot);

    void Init(Utils::ObjectPool::IPoolsService& pools);
    void Dispose(Utils::ObjectPool::IPoolsService& pools);
    // From the shoot point; the launched projectile (null without a pool).
    Projectiles::WeaponProjectile* Shoot();
    Projectiles::WeaponProjectile* Shoot(const engine::Vector3& origin, engine::Vector3 direction);

    const std::shared_ptr<Utils::ObjectPool::TemplateInstancePool>& BulletsPool() const {
        return _bulletsPool;
    }
    const std::shared_ptr<Utils::ObjectPool::TemplateInstancePool>& VfxPool() const { return _vfxPool; }

private:
    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> _bulletsPool;
    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> _vfxPool;
};

}  // namespace game::Weapons
