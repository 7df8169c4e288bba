/*
 * Puts the reward service and the customization item set it draws from into a scene's container.
 */
#include "game/Monetisation/ObjectiveRewardSystem/RewardServiceInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Monetisation/ObjectiveRewardSystem/RewardService.h"

namespace game::ObjectiveRewardSystem {

namespace {

std::shared_ptr<CustomizationItemsSetConfig> LoadItems() {
    return engine::LoadConfigOrDefault<CustomizationItemsSetConfig>("RewardServiceInstaller");
}

}  // namespace

// Loads the item set through LoadItems; the other constructor takes a ready one instead.
RewardServiceInstaller::RewardServiceInstaller() : RewardServiceInstaller(LoadItems()) {}

RewardServiceInstaller::RewardServiceInstaller(std::shared_ptr<CustomizationItemsSetConfig> items)
    : _items(std::move(items)) {}

void RewardServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // RewardService lists this config among its dependencies and looks up spawn templates in it,
    // so it is bound here alongside the service.
    container.BindInstance(_items);
    container.BindInterfacesAndSelfTo<RewardService, IRewardService>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(RewardServiceInstaller, engine::InstallScope::Scene, 250);

}  // namespace game::ObjectiveRewardSystem
