#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"

namespace game::Inventory {

// One kind of item held in a slot.
struct InventoryItem {
    ENGINE_TYPE_NAME(InventoryItem)
    // Exact member name of the item's object type.
    std::string Name;
    InteractableObjectsBase::InteractableObjectType Type =
        InteractableObjectsBase::InteractableObjectType::DefaultCollectable;
    InteractableObjectsBase::StateType State = InteractableObjectsBase::StateType::Blank;
    InteractableObjectsBase::EffectType Effect = InteractableObjectsBase::EffectType::Blank;
    // Seconds of the current state left, and its full length.
    float RemainingStateTime = 0;
    float StateDuration = 0;
    // The id of the item last added or taken out.
    std::string Id;
    int BulletsCount = 0;
    bool IsWeapon = false;
    ENGINE_FIELDS(InventoryItem);
};

// A slot: its item (none when empty), how many (a weapon: its bullets) and the world ids stacked in it,
// oldest first.
struct InventoryItemData {
    ENGINE_TYPE_NAME(InventoryItemData)
    std::shared_ptr<InventoryItem> Item;
    int Amount = 0;
    std::vector<std::string> IdSet;
    ENGINE_FIELDS(InventoryItemData);
};

// The bag: one entry per slot, slot 0 the weapon slot. Saved as the package "INVENTORY_SAVES".
struct InventoryModel {
    ENGINE_TYPE_NAME(InventoryModel)
    static inline const Core::Services::Saving::SaveKey<std::shared_ptr<InventoryModel>> INVENTORY_SAVES_KEY{
        "INVENTORY_SAVES"};
    static constexpr int DefaultCapacity = 7;

    InventoryModel() : Collectables(DefaultCapacity), MaxCapacity(DefaultCapacity) {}

    std::vector<InventoryItemData> Collectables;
    int MaxCapacity;
    ENGINE_FIELDS(InventoryModel);
};

// What the bar tells the inventory when a dragged item is released.
struct ViewStatus {
    bool IsFocused = false;
    int IndexOfSelected = -1;
    int IndexOfLastUsed = -1;
};

}  // namespace game::Inventory
