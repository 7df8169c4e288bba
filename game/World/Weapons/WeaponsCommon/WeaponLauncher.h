#pragma once

#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Quaternion.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/World/Weapons/WeaponsCommon/SlightshotFire.h"
#include "game/World/Weapons/WeaponsCommon/TrajectoryMaterialOffsetMover.h"
#include "game/World/Weapons/WeaponsCommon/WeaponAutomaticShoot.h"

namespace engine {
class Transform;
}

namespace game::Weapons {

// A launcher aimed by dragging: while the finger is down the predicted flight shows and scrolls; each
// shot puts the launcher back into its rest pose (and hides the cat when the weapon says so). What its
// loaded projectile does at a press, a release and the end is the launcher's own.
class WeaponLauncher : public engine::Uses<Utils::ObjectPool::IPoolsService, Cat::ICatAnimationService>,
                       public WeaponAutomaticShoot {
public:
    void Construct();
    void Execute() override;
    void PointerDown(const engine::Vector3& position) override;
    void Pointer(const engine::Vector3& position) override;
    void PointerUp() override;
    void OnEnable() override;
    void OnDisable() override;

    SlightshotFire& Fire() { return _fire; }
    TrajectoryMaterialOffsetMover& MaterialOffset() { return _materialOffset; }
    ENGINE_FIELDS(WeaponLauncher);

protected:
    // At the end of a press.
    virtual void StretchProjectile() {}
    // At the end of a release.
    virtual void ReleaseProjectile() = 0;
    // At the end of OnDisable.
    virtual void DisposeProjectile() = 0;

private:
    engine::Ref<engine::Transform> _transform;
    SlightshotFire _fire;
    TrajectoryMaterialOffsetMover _materialOffset;
    bool _catHideOnShoot = false;
    engine::Quaternion _defaultRotation;
};

}  // namespace game::Weapons
