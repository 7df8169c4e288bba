#pragma once

#include "engine/core/Event.h"
#include "game/Inventory/ICollectable.h"
#include "game/Inventory/InventoryModel.h"

namespace game::Inventory {

class IInventoryRepository {
public:
    virtual ~IInventoryRepository() = default;
    virtual InventoryModel& GetInventoryModel() = 0;
    // Raised with the model after every change.
    virtual engine::Event<const InventoryModel&>& OnModelChanged() = 0;
};

class IInventoryService {
public:
    virtual ~IInventoryService() = default;
    virtual IInventoryRepository& Repository() = 0;
    // Raised with the weapon's kind whenever a weapon lands in the weapon slot.
    virtual engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() = 0;
    // Executing it moves the weapon out of the weapon slot; raised also when the last bullet is used.
    virtual engine::Event<>& DeselectWeapon() = 0;
    virtual void ExecuteDeselectWeapon() = 0;
    // One shot of the weapon: one bullet less; the last one deselects the weapon.
    virtual void ExecuteDecreaseWeaponBullets() {}
    // Raised with an item that is about to fly into the bar (or to the camera).
    virtual engine::Event<ICollectable&>& ItemAddedToInventory() {
        static engine::Event<ICollectable&> none;
        return none;
    }
    // Takes one item out of the slot and hands it to the picker.
    virtual void GetItemFromInventory(int slot) = 0;
    // Removes one item from the slot.
    virtual void DeleteItemFromInventory(int slot) = 0;
    // Adds one coal to the bag (its stack or the first free slot; nothing when the bag is full).
    virtual void CreateCoal() = 0;
    // Places or drops the dragged item by where the bar saw the pointer at the release.
    virtual void HandleItemReleased(const ViewStatus& status, bool releasedByClick) = 0;
    // The slot that already stacks items of the collectable's kind (same name; for items with states
    // also the same state), or -1.
    virtual int TryFindIndexOfItem(const ICollectable& item) const = 0;
};

}  // namespace game::Inventory
