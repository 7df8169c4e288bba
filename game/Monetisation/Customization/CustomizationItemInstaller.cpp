/*
 * Puts the catalogue and the services built on it into the container. The default constructor
 * reads the catalogue through the asset loader and hands it to the other one, which also lets a
 * caller such as a test supply its own.
 */
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/Monetisation/Customization/CustomizationOfferStock.h"
#include "game/Monetisation/Customization/CustomizationService.h"

namespace game::Customization {

namespace {

std::shared_ptr<CustomizationItemConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<CustomizationItemConfig>("CustomizationItemInstaller");
}

}  // namespace

CustomizationItemInstaller::CustomizationItemInstaller() : CustomizationItemInstaller(LoadConfig()) {}

CustomizationItemInstaller::CustomizationItemInstaller(std::shared_ptr<CustomizationItemConfig> config)
    : _config(std::move(config)) {}

void CustomizationItemInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_config);
    container.BindInterfacesAndSelfTo<CustomizationItemRepository, ICustomizationItemRepository>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<CustomizationService, ICustomizationService>().AsSingle().NonLazy();
    // Eager because its work is to register itself with the offers' granter, which needs an
    // instance even when nothing resolves it.
    container.BindInterfacesAndSelfTo<CustomizationOfferStock>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<CustomizationItemLoaderService, ICustomizationItemLoaderService>()
        .AsSingle()
        .NonLazy();
}

}  // namespace game::Customization
