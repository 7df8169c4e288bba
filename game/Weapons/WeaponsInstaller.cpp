/*
 * Installs what the weapons of a scene share: a WeaponsConfig and a single WeaponService. The
 * config is loaded while the bindings are being installed, and LoadConfig falls back to a
 * default-constructed one when no Assets exist or the load throws.
 */
#include "game/Weapons/WeaponsInstaller.h"

#include <exception>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Weapons/WeaponService.h"

namespace game::Weapons {

namespace {

std::shared_ptr<WeaponsConfig> LoadConfig() {
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        return std::make_shared<WeaponsConfig>();
    }
    try {
        return assets->LoadConfig<WeaponsConfig>();
    } catch (const std::exception& error) {
        // A failed load is logged and replaced by defaults, so it doesn't abort the remaining
        // bindings.
        engine::Log::Exception(error, "WeaponsInstaller: WeaponsConfig");
        return std::make_shared<WeaponsConfig>();
    }
}

}  // namespace

void WeaponsInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(LoadConfig());
    container.BindInterfacesAndSelfTo<WeaponService, IWeaponService>().AsSingle();
}

ENGINE_REGISTER_INSTALLER(WeaponsInstaller, engine::InstallScope::Scene, 300);

}  // namespace game::Weapons
