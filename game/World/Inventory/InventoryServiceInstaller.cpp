/*
 * Binds the picker, the repository and the service so that resolving a concrete class, as the
 * inventory tests do, gives the same single object that serves its interface. Creation does not
 * wait for a first Resolve.
 */
#include "game/World/Inventory/InventoryServiceInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/World/Inventory/CollectableItemPicker.h"
#include "game/World/Inventory/InventoryRepository.h"
#include "game/World/Inventory/InventoryService.h"

namespace game::Inventory {

void InventoryServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CollectableItemPicker, ICollectableItemPicker>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<InventoryRepository, IInventoryRepository>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<InventoryService, IInventoryService>().AsSingle().NonLazy();
}

}  // namespace game::Inventory
