#pragma once

#include "game/World/Weapons/PetardWeapon/SlightshotProjectileView.h"
#include "game/World/Weapons/WeaponsCommon/WeaponLauncher.h"

namespace game::Weapons::PetardWeapon {

// The launcher of eggs and firecrackers: the slingshot without a band.
class WeaponSlightshot final : public WeaponLauncher {
    ENGINE_COMPONENT(WeaponSlightshot)

public:
    ENGINE_FIELDS(WeaponSlightshot);

protected:
    void ReleaseProjectile() override;
    void DisposeProjectile() override;

private:
    SlightshotTension _tension;
};

}  // namespace game::Weapons::PetardWeapon
