#pragma once

#include "engine/core/Event.h"
#include "engine/json/EnumNames.h"
#include "game/World/Inventory/ICollectable.h"
#include "game/World/Inventory/InventoryModel.h"

namespace game::Inventory {

// Where the dragged item was taken from.
enum class ItemPickerPlaceType { Blank = -1, World = 0, Inventory = 1 };
ENGINE_ENUM_NAMES(ItemPickerPlaceType, Blank, World, Inventory);

// The item being dragged: its collectable (valid while the picker holds it), how many (1 from the world,
// the number taken from the bar) and its origin.
struct ItemPickerData {
    const ICollectable* Item = nullptr;
    int Amount = 0;
    ItemPickerPlaceType PlaceType = ItemPickerPlaceType::World;
};

// The item the player drags between the world and the inventory bar.
class ICollectableItemPicker {
public:
    virtual ~ICollectableItemPicker() = default;

    virtual bool HasItem() const = 0;
    virtual ItemPickerData CurrentItem() const = 0;
    // The dragged item with all it carries; null when there is none (or a stand-in holds it).
    virtual CollectableCreator::ICollectable* CurrentCollectable() const { return nullptr; }
    // Hidden: the dragged object shrinks away (over the bar); visible: it comes back. Nothing without one.
    virtual void ChangeItemVisibility(bool visible) = 0;
    // Starts the drag of an item rebuilt from the bar: it grows from nothing on the pointer.
    virtual void PickItemFromInventory(CollectableCreator::ICollectable& /*item*/,
                                       const InventoryItemData& /*data*/) {}
    // Drops an item rebuilt from the bar into the world above the camera's x (a weapon that no longer
    // fits into the bar).
    virtual void ThrowItemFromInventory(CollectableCreator::ICollectable& /*item*/,
                                        const InventoryItemData& /*data*/) {}
    // Forgets the dragged item, destroying its scene object with `destroy`.
    virtual void RemovePickedItem(bool /*destroy*/) {}

    // A world item was grabbed, or an item was taken out of the bar (at the end of that frame).
    virtual engine::Event<>& OnItemPicked() = 0;
    // The dragged item was released; the flag tells a quick tap of a world item (never for a bar item).
    virtual engine::Event<bool>& OnItemReleased() = 0;
    // The dragged item burned to coal in the world; the drag ends.
    virtual engine::Event<>& OnItemDestroyInWorld() = 0;
};

}  // namespace game::Inventory
