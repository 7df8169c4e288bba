/*
 * Binds the loaded weapons config as a ready instance and the weapon service as a single shared
 * object, and registers the installer for the scene scope. The config is loaded while the bindings
 * are being installed.
 */
#include "game/World/Weapons/WeaponsInstaller.h"

#include <exception>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/Weapons/WeaponService.h"

namespace game::Weapons {

namespace {

std::shared_ptr<WeaponsConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<WeaponsConfig>("WeaponsInstaller: WeaponsConfig");
}

}  // namespace

void WeaponsInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(LoadConfig());
    container.BindInterfacesAndSelfTo<WeaponService, IWeaponService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(WeaponsInstaller, engine::InstallScope::Scene, 300);

}  // namespace game::Weapons
