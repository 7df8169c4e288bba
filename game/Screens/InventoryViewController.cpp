/*
 * Keeps the bar's cells in step with the inventory model and passes the bar's events on to the
 * inventory service. Draw turns the model into seven cell records, the first fixed on slot 0 and
 * the other six starting at the scroll position, and hands them to the view. It runs at start-up,
 * on a model change and after a scroll. Initialize must come before Dispose, which removes the
 * handlers by their position in the handle list.
 */
#include "game/Screens/InventoryViewController.h"

#include <algorithm>

namespace game::Screens {

using UI::Root::Inventory::InventoryCellData;
using UI::Root::Inventory::InventoryView;

void InventoryViewController::Initialize() {
    _view = engine::Ref<InventoryView>(Get<InventoryView>().get());
    _boardStartIndex = 1;
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    // The order of these five additions is a contract with Dispose, which removes handle 0 from
    // the click event, handle 1 from the scroll event and so on. A new handler belongs at the end,
    // or both lists must change together.
    _viewHandles.push_back(
        view->InventoryItemClicked().Add(this, &InventoryViewController::HandleItemClicked));
    _viewHandles.push_back(view->ScrollCellBoard().Add(this, &InventoryViewController::HandleScroll));
    _viewHandles.push_back(view->ObjectBurned().Add(this, &InventoryViewController::HandleObjectBurned));
    _viewHandles.push_back(view->UpdateBurnTime().Add(this, &InventoryViewController::HandleBurnTime));
    _viewHandles.push_back(view->UnequipWeapon().Add(this, &InventoryViewController::HandleUnequip));
    _modelChanged = Get<Inventory::IInventoryService>()->Repository().OnModelChanged().Add(
        this, &InventoryViewController::Draw);
    Draw(Get<Inventory::IInventoryService>()->Repository().GetInventoryModel());
    Get<Inventory::IInventoryService>()->ExecuteDeselectWeapon();
}

void InventoryViewController::Dispose() {
    // The view is null here if Initialize found none, and then the handle list is empty too, so
    // this check also guards the indexing.
    if (InventoryView* view = _view.Get()) {
        view->InventoryItemClicked().Remove(_viewHandles[0]);
        view->ScrollCellBoard().Remove(_viewHandles[1]);
        view->ObjectBurned().Remove(_viewHandles[2]);
        view->UpdateBurnTime().Remove(_viewHandles[3]);
        view->UnequipWeapon().Remove(_viewHandles[4]);
    }
    _viewHandles.clear();
    Get<Inventory::IInventoryService>()->Repository().OnModelChanged().Remove(_modelChanged);
}

InventoryCellData InventoryViewController::CreateCellData(const Inventory::InventoryModel& model, int slot) {
    InventoryCellData data;
    // The slot number is set before the range check, so even an empty cell knows its slot: slot 12
    // of a nine-slot model gives amount 0 with index 12.
    data.inventoryRelatedIndex = slot;
    if (slot < 0 || slot >= static_cast<int>(model.Collectables.size())) {
        return data;
    }
    const Inventory::InventoryItemData& item = model.Collectables[static_cast<std::size_t>(slot)];
    data.amount = item.Amount;
    if (data.amount <= 0 || !item.Item) {
        return data;
    }
    data.itemName = item.Item->Name;
    data.condition = std::string(ToString(item.Item->State));
    data.ShowBorder = item.Item->State != InteractableObjectsBase::StateType::Blank;
    if (item.Item->State == InteractableObjectsBase::StateType::Burning) {
        data.ShowBurningTimer = true;
        data.RemainingTime = item.Item->RemainingStateTime;
        data.StartTime = item.Item->StateDuration;
    }
    return data;
}

void InventoryViewController::Draw(const Inventory::InventoryModel& model) {
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    std::vector<InventoryCellData> cells;
    cells.reserve(DISPLAYED_CELLS_COUNT);
    cells.push_back(CreateCellData(model, 0));
    // With a start index of 3 the cells show slots 0, 3, 4, 5, 6, 7 and 8.
    for (int i = 0; i < DISPLAYED_CELLS_COUNT - 1; ++i) {
        cells.push_back(CreateCellData(model, _boardStartIndex + i));
    }
    view->UpdateView(&cells);
}

void InventoryViewController::HandleItemClicked(int slot) {
    _lastExtractSlot = slot;
    Get<Inventory::IInventoryService>()->GetItemFromInventory(slot);
}

void InventoryViewController::HandleScroll(int direction) {
    const Inventory::InventoryModel& model =
        Get<Inventory::IInventoryService>()->Repository().GetInventoryModel();
    const int slots = static_cast<int>(model.Collectables.size());
    // Up to seven slots fit without scrolling. Returning here also keeps the clamp below valid:
    // six slots would give it an upper bound of 0, under its lower bound of 1.
    if (slots <= DISPLAYED_CELLS_COUNT) {
        return;
    }
    // The upper bound leaves six slots in the window: with nine slots it is 9 - 6 = 3, showing
    // slots 3 to 8. The lower bound of 1 keeps the weapon slot out of the scrolled part.
    _boardStartIndex = std::clamp(_boardStartIndex + direction, 1, slots - (DISPLAYED_CELLS_COUNT - 1));
    Draw(model);
}

void InventoryViewController::HandleObjectBurned(int slot) {
    Get<Inventory::IInventoryService>()->DeleteItemFromInventory(slot);
    Get<Inventory::IInventoryService>()->CreateCoal();
}

// Writes the time into the item itself and raises no change event here, so a countdown does not
// redraw the bar. The next Draw reads the value back through CreateCellData.
void InventoryViewController::HandleBurnTime(int slot, float remaining) {
    Inventory::InventoryModel& model = Get<Inventory::IInventoryService>()->Repository().GetInventoryModel();
    if (slot < 0 || slot >= static_cast<int>(model.Collectables.size())) {
        return;
    }
    if (const auto& item = model.Collectables[static_cast<std::size_t>(slot)].Item) {
        item->RemainingStateTime = remaining;
    }
}

void InventoryViewController::HandleUnequip() {
    Get<Inventory::IInventoryService>()->ExecuteDeselectWeapon();
}

}  // namespace game::Screens
