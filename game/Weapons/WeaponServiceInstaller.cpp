/*
 * Registers a single WeaponService under IWeaponService and its own type; without NonLazy it can
 * wait for its first request.
 */
#include "game/Weapons/WeaponServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Weapons/WeaponService.h"

namespace game::Weapons {

void WeaponServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<WeaponService, IWeaponService>().AsSingle();
}

}  // namespace game::Weapons
