/*
 * Declares a launcher component that builds on the automatic shooting of its base class and takes
 * its services by injection. The pointer overrides add the trajectory and the material movement,
 * and Execute makes the shot.
 */
#pragma once

#include "engine/di/Uses.h"
#include "engine/math/Quaternion.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/Weapons/PetardWeapon/SlightshotProjectileView.h"
#include "game/Weapons/WeaponsCommon/SlightshotFire.h"
#include "game/Weapons/WeaponsCommon/TrajectoryMaterialOffsetMover.h"
#include "game/Weapons/WeaponsCommon/WeaponAutomaticShoot.h"

namespace game::Weapons::PetardWeapon {

// The launcher of eggs and firecrackers: the slingshot without a band.
class WeaponSlightshot final
    : public engine::Uses<Utils::ObjectPool::IPoolsService, Cat::ICatAnimationService>,
      public WeaponAutomaticShoot {
    ENGINE_COMPONENT(WeaponSlightshot)

public:
    void Construct();
    void Execute() override;
    void PointerDown(const engine::Vector3& position) override;
    void Pointer(const engine::Vector3& position) override;
    void PointerUp() override;
    void OnEnable() override;
    void OnDisable() override;

    // Hands out the member itself, so a caller's changes act on this weapon and the reference must
    // not outlive it.
    SlightshotFire& Fire() { return _fire; }
    ENGINE_FIELDS(WeaponSlightshot);

private:
    engine::Ref<engine::Transform> _transform;
    SlightshotFire _fire;
    SlightshotTension _tension;
    TrajectoryMaterialOffsetMover _materialOffset;
    // When set, each Execute also plays the cat's ExplosionHide animation.
    bool _catHideOnShoot = false;
    // Not a serialized field: OnEnable captures it from _transform.
    engine::Quaternion _defaultRotation;
};

}  // namespace game::Weapons::PetardWeapon
