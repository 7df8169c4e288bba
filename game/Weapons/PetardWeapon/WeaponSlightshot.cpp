/*
 * Drives the launcher through one press. Pointer down and pointer moves go to the base class first
 * and then show the trajectory; Execute fires the shot, and pointer up hides the trajectory and
 * reloads the projectile. OnEnable stores the rotation that Execute restores after a shot, so it
 * has to run before the first one.
 */
#include "game/Weapons/PetardWeapon/WeaponSlightshot.h"

#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons::PetardWeapon {

void SlightshotProjectileView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_projectile), engine::Required);
    v(ENGINE_FIELD(_settings));
}

void SlightshotTension::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_projectile));
}

void WeaponSlightshot::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_transform), engine::Required);
    v(ENGINE_FIELD(_fire));
    v(ENGINE_FIELD(_tension));
    v(ENGINE_FIELD(_materialOffset));
    v(ENGINE_FIELD(_catHideOnShoot));
}

void WeaponSlightshot::Construct() {
    _poolsService = Get<Utils::ObjectPool::IPoolsService>();
}

void WeaponSlightshot::Execute() {
    _shoot.Shoot();
    if (engine::Transform* rest = _transform.Get()) {
        rest->SetRotation(_defaultRotation);
    }
    if (_catHideOnShoot) {
        if (const auto& animations = Get<Cat::ICatAnimationService>()) {
            // The trigger is reset before it is set again, so each shot starts from a cleared
            // trigger. Forget lets the shot finish without waiting for the animation.
            animations->ResetTrigger(Cat::CatAnimation::ExplosionHide);
            animations->SetCatAnimation(Cat::CatAnimation::ExplosionHide).Forget();
        }
    }
}

void WeaponSlightshot::PointerDown(const engine::Vector3& position) {
    WeaponAutomaticShoot::PointerDown(position);
    _fire.ShowTrajectory();
    _materialOffset.StartMovement();
}

void WeaponSlightshot::Pointer(const engine::Vector3& position) {
    WeaponAutomaticShoot::Pointer(position);
    _fire.ShowTrajectory();
}

void WeaponSlightshot::PointerUp() {
    _token.Reload();
    _fire.HideTrajectory();
    _materialOffset.StopMovement();
    _tension._projectile.Reload();
}

void WeaponSlightshot::OnEnable() {
    WeaponAutomaticShoot::OnEnable();
    if (engine::Transform* rest = _transform.Get()) {
        // Read again on every enable, so a rotation changed while the weapon was disabled becomes
        // the new rest pose.
        _defaultRotation = rest->Rotation();
    }
    _materialOffset.Initialize();
}

void WeaponSlightshot::OnDisable() {
    WeaponAutomaticShoot::OnDisable();
    // The weapon can be disabled in the middle of a press, before any PointerUp, so the movement
    // is stopped here too.
    _materialOffset.StopMovement();
    _tension._projectile.Dispose();
}

ENGINE_REGISTER_COMPONENT(WeaponSlightshot);

}  // namespace game::Weapons::PetardWeapon
