#pragma once

#include <memory>

#include "game/Utils/ObjectPool/IPoolsService.h"
#include "game/World/Weapons/WeaponsCommon/WeaponAutomatic.h"
#include "game/World/Weapons/WeaponsCommon/WeaponShoot.h"

namespace game::Weapons {

// An aimed weapon that fires pooled projectiles; its pools live while it is enabled.
class WeaponAutomaticShoot : public WeaponAutomatic {
public:
    void Execute() override;
    void OnEnable() override;
    void OnDisable() override;

    WeaponShoot& Shoot() { return _shoot; }
    ENGINE_FIELDS(WeaponAutomaticShoot);

protected:
    std::shared_ptr<Utils::ObjectPool::IPoolsService> _poolsService;
    WeaponShoot _shoot;
};

}  // namespace game::Weapons
