/*
 * Clears the trail on each activation, after Initialize has moved the object, so no streak is
 * drawn from where the last flight ended.
 */
#include "game/World/Weapons/Projectiles/WeaponProjectileTrail.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::Projectiles {

void WeaponProjectileTrail::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_trail));
}

void WeaponProjectileTrail::OnEnable() {
    if (engine::TrailRenderer* trail = _trail.Get()) {
        trail->Clear();
    }
    WeaponProjectile::OnEnable();
}

ENGINE_REGISTER_COMPONENT(WeaponProjectileTrail);

}  // namespace game::Weapons::Projectiles
