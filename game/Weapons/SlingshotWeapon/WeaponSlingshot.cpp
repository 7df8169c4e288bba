/*
 * Drives the slingshot through one press, with the band's tension following the finger. Pointer
 * down stretches the band and starts the trajectory display, pointer moves refresh it, and pointer
 * up relaxes everything. Execute fires and turns the weapon back to the rotation that OnEnable
 * stored, so enabling has to come before the first shot.
 */
#include "game/Weapons/SlingshotWeapon/WeaponSlingshot.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::SlingshotWeapon {

void WeaponSlingshot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_transform), engine::Required);
    v(ENGINE_FIELD(_fire));
    v(ENGINE_FIELD(_tension));
    v(ENGINE_FIELD(_materialOffset));
    v(ENGINE_FIELD(_catHideOnShoot));
}

void WeaponSlingshot::Construct() {
    _poolsService = Get<Utils::ObjectPool::IPoolsService>();
}

void WeaponSlingshot::Execute() {
    _shoot.Shoot();
    if (engine::Transform* rest = _transform.Get()) {
        rest->SetRotation(_defaultRotation);
    }
    if (_catHideOnShoot) {
        // The animation is optional: without the service the shot is still complete. The trigger
        // is reset before being set, and the returned task is not awaited.
        if (const auto& animations = Get<Cat::ICatAnimationService>()) {
            animations->ResetTrigger(Cat::CatAnimation::ExplosionHide);
            animations->SetCatAnimation(Cat::CatAnimation::ExplosionHide).Forget();
        }
    }
}

void WeaponSlingshot::PointerDown(const engine::Vector3& position) {
    WeaponAutomaticShoot::PointerDown(position);
    _fire.ShowTrajectory();
    _materialOffset.StartMovement();
    _tension.SetMax();
}

void WeaponSlingshot::Pointer(const engine::Vector3& position) {
    WeaponAutomaticShoot::Pointer(position);
    _fire.ShowTrajectory();
}

void WeaponSlingshot::PointerUp() {
    _token.Reload();
    _fire.HideTrajectory();
    _materialOffset.StopMovement();
    // The band is relaxed first, then the projectile's scale is reloaded for the next pull.
    _tension.SetMin();
    _tension.ReloadProjectileScale();
}

void WeaponSlingshot::OnEnable() {
    WeaponAutomaticShoot::OnEnable();
    if (engine::Transform* rest = _transform.Get()) {
        _defaultRotation = rest->Rotation();
    }
    _materialOffset.Initialize();
}

void WeaponSlingshot::OnDisable() {
    WeaponAutomaticShoot::OnDisable();
    // Repeats part of PointerUp, because the weapon can be disabled while the finger is still
    // down.
    _materialOffset.StopMovement();
    _tension.Dispose();
}

ENGINE_REGISTER_COMPONENT(WeaponSlingshot);

}  // namespace game::Weapons::SlingshotWeapon
