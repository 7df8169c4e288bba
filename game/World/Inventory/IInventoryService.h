#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/World/Inventory/ICollectable.h"
#include "game/World/Inventory/InventoryModel.h"

namespace game::CollectableCreator {
class CollectableStub;
}

namespace game::Inventory {

// The saved bag and its rules: what stacks with what, where a new item goes, the world ids behind the
// items, the weapon's bullets. Every change is written into the save package and announced.
class IInventoryRepository {
public:
    virtual ~IInventoryRepository() = default;
    virtual InventoryModel& GetInventoryModel() = 0;
    // Raised with the model after every change and once after loading.
    virtual engine::Event<const InventoryModel&>& OnModelChanged() = 0;

    // The rules below answer nothing in a bag without them (a view's stand-in).
    // A slot already holds the same item, or a slot from 1 on is free.
    virtual bool CheckCollectPossibility(const CollectableCreator::ICollectable& /*item*/) const {
        return false;
    }
    // To the matching stack or the first free slot (a weapon: always slot 0).
    virtual bool AddItem(const CollectableCreator::ICollectable& /*item*/, int /*count*/) { return false; }
    // Into the given slot: an empty one, or one holding the same item.
    virtual bool AddItem(const CollectableCreator::ICollectable& /*item*/, int /*index*/, int /*count*/) {
        return false;
    }
    // A whole slot's data, to the matching stack or the first free slot.
    virtual bool AddItem(const InventoryItemData& /*data*/) { return false; }
    // A whole slot's data into the given slot: an empty one, or one holding the same item.
    virtual bool AddItem(const InventoryItemData& /*data*/, int /*index*/) { return false; }
    // Takes `count` items (-1: all) out of the slot; its first id comes along, restored in the world with
    // `restore`. Empty for a bad index or an empty slot.
    virtual InventoryItemData GetItem(int /*index*/, int /*count*/, bool /*restore*/) { return {}; }
    // From the first slot of the name (and state).
    virtual InventoryItemData GetItem(const std::string& /*name*/, int /*count*/) { return {}; }
    virtual InventoryItemData GetItem(const std::string& /*name*/,
                                      InteractableObjectsBase::StateType /*state*/, int /*count*/) {
        return {};
    }
    // -1 when absent.
    virtual int FindIndexOfItem(const std::string& /*name*/, bool /*useState*/,
                                InteractableObjectsBase::StateType /*state*/) const {
        return -1;
    }
    // Every slot holding the name, in slot order.
    virtual std::pair<bool, std::vector<int>> CheckForExist(
        InteractableObjectsBase::ObjectType /*kind*/) const {
        return {};
    }
    virtual std::pair<bool, std::vector<int>> CheckForExist(const std::string& /*name*/) const { return {}; }
    virtual bool HasEmptySlots() const { return false; }
    // Moves the weapon from slot 0 into the first free slot.
    virtual bool TryMoveWeaponToInventory(std::shared_ptr<InventoryItem>& /*item*/) { return false; }
    // One bullet less; false when the last one was used (the weapon slot is then empty).
    virtual bool DecreaseWeaponBullets() { return false; }
    // One coal to the coal stack or the first free slot; nothing when the bag is full.
    virtual void AddCoal(const CollectableCreator::CollectableStub& /*coal*/) {}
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
    virtual engine::Event<CollectableCreator::ICollectable&>& ItemAddedToInventory() {
        static engine::Event<CollectableCreator::ICollectable&> none;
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
    virtual int TryFindIndexOfItem(const ICollectable& /*item*/) const { return -1; }
    // Stores a world item: false, with nothing moved, when it does not fit. With animation it flies to
    // the bar first (with `withPresenter` to the camera, then the rewards screen shows it).
    virtual bool TryAddItem(CollectableCreator::ICollectable& /*item*/, bool /*withAnimation*/,
                            bool /*withPresenter*/) {
        return false;
    }
};

}  // namespace game::Inventory
