/*
 * Turns the pointer, enable and disable events of a dragged launcher into aiming feedback and
 * shots. A press and each later move show the trajectory, a release hides it, and the material
 * offset moves from the press until the release. Execute fires through the inherited shot, then
 * puts back the rotation that OnEnable recorded, so OnEnable has to run before the first shot.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponLauncher.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace game::Weapons {

void WeaponLauncher::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_transform), engine::Required);
    v(ENGINE_FIELD(_fire));
    v(ENGINE_FIELD(_materialOffset));
    v(ENGINE_FIELD(_catHideOnShoot));
}

void WeaponLauncher::Construct() {
    _poolsService = Get<Utils::ObjectPool::IPoolsService>();
}

void WeaponLauncher::Execute() {
    _shoot.Shoot();
    if (engine::Transform* rest = _transform.Get()) {
        rest->SetRotation(_defaultRotation);
    }
    if (_catHideOnShoot) {
        if (const auto& animations = Get<Cat::ICatAnimationService>()) {
            animations->ResetTrigger(Cat::CatAnimation::ExplosionHide);
            animations->SetCatAnimation(Cat::CatAnimation::ExplosionHide).Forget();
        }
    }
}

void WeaponLauncher::PointerDown(const engine::Vector3& position) {
    WeaponAutomaticShoot::PointerDown(position);
    _fire.ShowTrajectory();
    _materialOffset.StartMovement();
    StretchProjectile();
}

void WeaponLauncher::Pointer(const engine::Vector3& position) {
    WeaponAutomaticShoot::Pointer(position);
    _fire.ShowTrajectory();
}

void WeaponLauncher::PointerUp() {
    _token.Reload();
    _fire.HideTrajectory();
    _materialOffset.StopMovement();
    ReleaseProjectile();
}

void WeaponLauncher::OnEnable() {
    WeaponAutomaticShoot::OnEnable();
    if (engine::Transform* rest = _transform.Get()) {
        // Read again at each enable, so a rotation changed while the launcher was disabled becomes
        // the new rest pose.
        _defaultRotation = rest->Rotation();
    }
    _materialOffset.Initialize();
}

void WeaponLauncher::OnDisable() {
    WeaponAutomaticShoot::OnDisable();
    // Disabling in the middle of a press would otherwise leave the offset moving.
    _materialOffset.StopMovement();
    DisposeProjectile();
}

}  // namespace game::Weapons
