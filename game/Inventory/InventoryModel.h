#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/InteractableObjectsBase/ObjectTypes.h"

namespace game::Inventory {

// One kind of item held in a slot.
struct InventoryItem {
    std::string Name;
    InteractableObjectsBase::StateType State = InteractableObjectsBase::StateType::Blank;
    // Seconds of the current state left, and its full length.
    float RemainingStateTime = 0;
    float StateDuration = 0;
    std::string Id;
    int BulletsCount = 0;
    bool IsWeapon = false;
};

// A slot: its item (none when empty), how many (a weapon: its bullets) and the world ids stacked in it.
struct InventoryItemData {
    std::shared_ptr<InventoryItem> Item;
    int Amount = 0;
    std::vector<std::string> IdSet;
};

// The bag: one entry per slot, slot 0 the weapon slot.
struct InventoryModel {
    static constexpr int DefaultCapacity = 7;

    InventoryModel() : Collectables(DefaultCapacity), MaxCapacity(DefaultCapacity) {}

    std::vector<InventoryItemData> Collectables;
    int MaxCapacity;
};

// What the bar tells the inventory when a dragged item is released.
struct ViewStatus {
    bool IsFocused = false;
    int IndexOfSelected = -1;
    int IndexOfLastUsed = -1;
};

}  // namespace game::Inventory
