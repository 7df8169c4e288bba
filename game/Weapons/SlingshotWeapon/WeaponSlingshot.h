#pragma once

#include "engine/di/Uses.h"
#include "engine/math/Quaternion.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/Weapons/SlingshotWeapon/SlingshotTension.h"
#include "game/Weapons/WeaponsCommon/SlightshotFire.h"
#include "game/Weapons/WeaponsCommon/TrajectoryMaterialOffsetMover.h"
#include "game/Weapons/WeaponsCommon/WeaponAutomaticShoot.h"

namespace game::Weapons::SlingshotWeapon {

// The slingshot: while the finger is down the band stretches with its stone and the predicted flight
// scrolls; each shot puts it back into its rest pose and reloads the stone.
class WeaponSlingshot final
    : public engine::Uses<Utils::ObjectPool::IPoolsService, Cat::ICatAnimationService>,
      public WeaponAutomaticShoot {
    ENGINE_COMPONENT(WeaponSlingshot)

public:
    void Construct();
    void Execute() override;
    void PointerDown(const engine::Vector3& position) override;
    void Pointer(const engine::Vector3& position) override;
    void PointerUp() override;
    void OnEnable() override;
    void OnDisable() override;

    SlightshotFire& Fire() { return _fire; }
    SlingshotTension& Tension() { return _tension; }
    TrajectoryMaterialOffsetMover& MaterialOffset() { return _materialOffset; }
    ENGINE_FIELDS(WeaponSlingshot);

private:
    engine::Ref<engine::Transform> _transform;
    SlightshotFire _fire;
    SlingshotTension _tension;
    TrajectoryMaterialOffsetMover _materialOffset;
    bool _catHideOnShoot = false;
    engine::Quaternion _defaultRotation;
};

}  // namespace game::Weapons::SlingshotWeapon
