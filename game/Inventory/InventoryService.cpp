/*
 * Keeps the slots of the bag in memory and raises the model event after each change it makes.
 * Calls that change nothing return without raising it.
 */
#include "game/Inventory/InventoryService.h"

#include <string>

namespace game::Inventory {

void InventoryService::ExecuteDeselectWeapon() {
    _deselectWeapon();
}

void InventoryService::GetItemFromInventory(int /*slot*/) {}

// An index out of range or an empty slot is ignored. Taking one from an amount of 3 leaves 2 and
// keeps the item; taking one from 1 resets the whole entry, so item and ids go together.
void InventoryService::DeleteItemFromInventory(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_model.Collectables.size())) {
        return;
    }
    InventoryItemData& data = _model.Collectables[static_cast<std::size_t>(slot)];
    if (data.Amount <= 0) {
        return;
    }
    if (--data.Amount == 0) {
        data = InventoryItemData{};
    }
    _modelChanged(_model);
}

// Both passes start at slot 1, as slot 0 is for the weapon. The stack is sought through the whole
// bag first: with coal in slot 3 and slot 1 free, slot 3 grows and slot 1 stays empty.
void InventoryService::CreateCoal() {
    for (std::size_t slot = 1; slot < _model.Collectables.size(); ++slot) {
        InventoryItemData& data = _model.Collectables[slot];
        if (data.Item && data.Item->Name == "Coal") {
            ++data.Amount;
            _modelChanged(_model);
            return;
        }
    }
    for (std::size_t slot = 1; slot < _model.Collectables.size(); ++slot) {
        InventoryItemData& data = _model.Collectables[slot];
        if (!data.Item) {
            data.Item = std::make_shared<InventoryItem>();
            data.Item->Name = "Coal";
            data.Amount = 1;
            _modelChanged(_model);
            return;
        }
    }
}

int InventoryService::TryFindIndexOfItem(const ICollectable& item) const {
    const std::string name = item.GetCollectableName();
    for (std::size_t slot = 0; slot < _model.Collectables.size(); ++slot) {
        const InventoryItemData& data = _model.Collectables[slot];
        if (data.Item && data.Amount > 0 && data.Item->Name == name) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

void InventoryService::HandleItemReleased(const ViewStatus& /*status*/, bool /*releasedByClick*/) {}

}  // namespace game::Inventory
