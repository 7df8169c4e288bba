#pragma once

#include "engine/render/TrailRenderer.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Weapons::Projectiles {

// A projectile that only flies with its trail and ends by its lifetime.
class WeaponProjectileTrail final : public WeaponProjectile {
    ENGINE_COMPONENT(WeaponProjectileTrail)

public:
    void OnEnable() override;
    ENGINE_FIELDS(WeaponProjectileTrail);

private:
    engine::Ref<engine::TrailRenderer> _trail;
};

}  // namespace game::Weapons::Projectiles
