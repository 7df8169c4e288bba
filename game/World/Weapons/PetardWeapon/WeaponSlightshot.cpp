/*
 * Lists the launcher's nested tension and projectile data as serialized fields, and passes the
 * release and dispose hooks on to the loaded projectile's reload.
 */
#include "game/World/Weapons/PetardWeapon/WeaponSlightshot.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::PetardWeapon {

void SlightshotProjectileView::OwnFields(engine::FieldVisitor& v) {
    // Only the projectile's transform is marked required; the scale settings are not.
    v(ENGINE_FIELD(_projectile), engine::Required);
    v(ENGINE_FIELD(_settings));
}

void SlightshotTension::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_projectile));
}

void WeaponSlightshot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_tension));
}

void WeaponSlightshot::ReleaseProjectile() {
    _tension._projectile.Reload();
}

void WeaponSlightshot::DisposeProjectile() {
    _tension._projectile.Dispose();
}

ENGINE_REGISTER_COMPONENT(WeaponSlightshot);

}  // namespace game::Weapons::PetardWeapon
