#pragma once

#include "game/World/Weapons/SlingshotWeapon/SlingshotTension.h"
#include "game/World/Weapons/WeaponsCommon/WeaponLauncher.h"

namespace game::Weapons::SlingshotWeapon {

// The slingshot: while the finger is down the band stretches with its stone and the predicted flight
// scrolls; each shot puts it back into its rest pose and reloads the stone.
class WeaponSlingshot final : public WeaponLauncher {
    ENGINE_COMPONENT(WeaponSlingshot)

public:
    SlingshotTension& Tension() { return _tension; }
    ENGINE_FIELDS(WeaponSlingshot);

protected:
    void StretchProjectile() override;
    void ReleaseProjectile() override;
    void DisposeProjectile() override;

private:
    SlingshotTension _tension;
};

}  // namespace game::Weapons::SlingshotWeapon
