/*
 * Sets up the food feature with two scene installers that fill the container. FoodInstaller gets
 * its catalogue at construction, not while binding, and shares that one instance;
 * FoodServicesInstaller binds the services beside it. Each service is a single instance created
 * without waiting for a first request.
 */
#include "game/Care/FoodSystem/FoodInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Care/FoodSystem/FoodItemLoaderService.h"
#include "game/Care/FoodSystem/FoodOfferStock.h"
#include "game/Care/FoodSystem/FoodServices.h"

namespace game::FoodSystem {

namespace {

std::shared_ptr<FoodItemConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<FoodItemConfig>("FoodInstaller");
}

}  // namespace

// The default constructor loads the catalogue and delegates, so both constructors store it in the
// same place.
FoodInstaller::FoodInstaller() : FoodInstaller(LoadConfig()) {}

// Takes a ready catalogue, which skips the asset load.
FoodInstaller::FoodInstaller(std::shared_ptr<FoodItemConfig> config) : _config(std::move(config)) {}

void FoodInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_config);
    container.BindInterfacesAndSelfTo<FoodAddingService, IFoodAddingService>().AsSingle().NonLazy();
    // Bound without a listed interface, unlike the service above.
    container.BindInterfacesAndSelfTo<FoodOfferStock>().AsSingle().NonLazy();
}

void FoodServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<FoodItemRepository, IFoodItemRepository>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<FoodService, IFoodService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<PurchaseFoodItemService, IPurchaseFoodItemService>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<FoodItemLoaderService, IFoodItemLoaderService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(FoodInstaller, engine::InstallScope::Scene, 260);
ENGINE_REGISTER_INSTALLER(FoodServicesInstaller, engine::InstallScope::Scene, 270);

}  // namespace game::FoodSystem
