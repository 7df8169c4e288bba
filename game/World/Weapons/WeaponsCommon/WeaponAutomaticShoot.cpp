/*
 * Ties the projectile pools to the enabled state and fires on `Execute`; this class never sets
 * `_poolsService` itself, and while it is null no pools are set up or released.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponAutomaticShoot.h"

#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

void WeaponAutomaticShoot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shoot));
}

void WeaponAutomaticShoot::Execute() {
    _shoot.Shoot();
}

void WeaponAutomaticShoot::OnEnable() {
    if (_poolsService) {
        _shoot.Init(*_poolsService);
    }
}

void WeaponAutomaticShoot::OnDisable() {
    if (_poolsService) {
        _shoot.Dispose(*_poolsService);
    }
}

}  // namespace game::Weapons
