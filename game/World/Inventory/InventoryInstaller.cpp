#include "game/World/Inventory/InventoryInstaller.h"

#include <exception>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/Inventory/CollectableViewConfig.h"
#include "game/World/Inventory/InventoryServiceInstaller.h"
#include "game/World/Inventory/StatesViewConfig.h"

namespace game::Inventory {

namespace {

// The config of the current assets; an empty one (no pictures) when it is missing or unreadable.
template <class Config>
std::shared_ptr<Config> LoadOrEmpty() {
    return engine::LoadConfigOrDefault<Config>("Inventory: " + std::string(engine::TypeName<Config>()));
}

}  // namespace

void InventoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(LoadOrEmpty<CollectableViewConfig>());
    container.BindInstance(LoadOrEmpty<StatesViewConfig>());
    container.Install<InventoryServiceInstaller>();
}

ENGINE_REGISTER_INSTALLER(InventoryInstaller, engine::InstallScope::Scene, 240);

}  // namespace game::Inventory
