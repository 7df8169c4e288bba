/*
 * Maps the launcher's three projectile hooks onto the tension: a stretch heads for the maximum, a
 * release heads for the minimum and reloads the stone's scale, and a dispose is passed on.
 */
#include "game/World/Weapons/SlingshotWeapon/WeaponSlingshot.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::SlingshotWeapon {

void WeaponSlingshot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_tension));
}

void WeaponSlingshot::StretchProjectile() {
    _tension.SetMax();
}

void WeaponSlingshot::ReleaseProjectile() {
    _tension.SetMin();
    _tension.ReloadProjectileScale();
}

void WeaponSlingshot::DisposeProjectile() {
    _tension.Dispose();
}

ENGINE_REGISTER_COMPONENT(WeaponSlingshot);

}  // namespace game::Weapons::SlingshotWeapon
