#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/World/CollectableCreator/CollectableFactories.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Inventory/InventoryRepository.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class GameObject;
}

namespace game::Inventory {

// What the game calls of the inventory: stores found and tapped items with their flight, takes items
// out into the hand through the picker, puts a released item back, inserts or swaps it by the slot under
// the finger, and drives the weapon slot.
class InventoryService final
    : public IInventoryService,
      public engine::Uses<
          InventoryRepository, CollectableCreator::CollectableItemCreator, ICollectableItemPicker,
          CameraRelated::Services::ICollectableObjectMovementService,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>,
          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>> {
    ENGINE_TYPE_NAME(InventoryService)

public:
    IInventoryRepository& Repository() override;
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return _selectWeapon; }
    engine::Event<>& DeselectWeapon() override { return _deselectWeapon; }
    void ExecuteDeselectWeapon() override;
    void ExecuteDecreaseWeaponBullets() override;
    engine::Event<CollectableCreator::ICollectable&>& ItemAddedToInventory() override { return _itemAdded; }
    void GetItemFromInventory(int slot) override;
    void DeleteItemFromInventory(int slot) override;
    void CreateCoal() override;
    void HandleItemReleased(const ViewStatus& status, bool releasedByClick) override;
    int TryFindIndexOfItem(const ICollectable& item) const override;
    bool TryAddItem(CollectableCreator::ICollectable& item, bool withAnimation, bool withPresenter) override;

private:
    // Rebuilds the taken data as a collectable at (camera x, y, 0); null (and the data put back into
    // `slot`) when its kind has no template.
    CollectableCreator::ICollectable* Rebuild(const InventoryItemData& taken, int slot, float y);
    void StoreWithFlight(int amount);
    // Adds the arrived item; when the bag has no room for it any more, it is left in front of the camera.
    void StoreArrived(const engine::Ref<engine::GameObject>& object, int amount, std::vector<int> layers);
    void Insert(int index);
    void Swap(int target, int origin);
    float CameraX() const;

    engine::Event<InteractableObjectsBase::ObjectType> _selectWeapon;
    engine::Event<> _deselectWeapon;
    engine::Event<CollectableCreator::ICollectable&> _itemAdded;
};

}  // namespace game::Inventory
