#include "game/Screens/InventoryViewController.h"

#include <algorithm>

namespace game::Screens {

using UI::Root::Inventory::InventoryCellData;
using UI::Root::Inventory::InventoryView;

InventoryViewController::InventoryViewController(
    std::shared_ptr<InventoryView> view, std::shared_ptr<Inventory::IInventoryService> inventoryService)
    : _view(view.get()), _inventoryService(std::move(inventoryService)) {}

void InventoryViewController::Initialize() {
    _boardStartIndex = 1;
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    _viewHandles.push_back(
        view->InventoryItemClicked().Add(this, &InventoryViewController::HandleItemClicked));
    _viewHandles.push_back(view->ScrollCellBoard().Add(this, &InventoryViewController::HandleScroll));
    _viewHandles.push_back(view->ObjectBurned().Add(this, &InventoryViewController::HandleObjectBurned));
    _viewHandles.push_back(view->UpdateBurnTime().Add(this, &InventoryViewController::HandleBurnTime));
    _viewHandles.push_back(view->UnequipWeapon().Add(this, &InventoryViewController::HandleUnequip));
    _modelChanged =
        _inventoryService->Repository().OnModelChanged().Add(this, &InventoryViewController::Draw);
    Draw(_inventoryService->Repository().GetInventoryModel());
    _inventoryService->ExecuteDeselectWeapon();
}

void InventoryViewController::Dispose() {
    if (InventoryView* view = _view.Get()) {
        view->InventoryItemClicked().Remove(_viewHandles[0]);
        view->ScrollCellBoard().Remove(_viewHandles[1]);
        view->ObjectBurned().Remove(_viewHandles[2]);
        view->UpdateBurnTime().Remove(_viewHandles[3]);
        view->UnequipWeapon().Remove(_viewHandles[4]);
    }
    _viewHandles.clear();
    _inventoryService->Repository().OnModelChanged().Remove(_modelChanged);
}

InventoryCellData InventoryViewController::CreateCellData(const Inventory::InventoryModel& model, int slot) {
    InventoryCellData data;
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
    data.ShowBorder = item.Item->State != GameLocations::StateType::Blank;
    if (item.Item->State == GameLocations::StateType::Burning) {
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
    for (int i = 0; i < DISPLAYED_CELLS_COUNT - 1; ++i) {
        cells.push_back(CreateCellData(model, _boardStartIndex + i));
    }
    view->UpdateView(&cells);
}

void InventoryViewController::HandleItemClicked(int slot) {
    _lastExtractSlot = slot;
    _inventoryService->GetItemFromInventory(slot);
}

void InventoryViewController::HandleScroll(int direction) {
    const Inventory::InventoryModel& model = _inventoryService->Repository().GetInventoryModel();
    const int slots = static_cast<int>(model.Collectables.size());
    if (slots <= DISPLAYED_CELLS_COUNT) {
        return;
    }
    _boardStartIndex = std::clamp(_boardStartIndex + direction, 1, slots - (DISPLAYED_CELLS_COUNT - 1));
    Draw(model);
}

void InventoryViewController::HandleObjectBurned(int slot) {
    _inventoryService->DeleteItemFromInventory(slot);
    _inventoryService->CreateCoal();
}

void InventoryViewController::HandleBurnTime(int slot, float remaining) {
    Inventory::InventoryModel& model = _inventoryService->Repository().GetInventoryModel();
    if (slot < 0 || slot >= static_cast<int>(model.Collectables.size())) {
        return;
    }
    if (const auto& item = model.Collectables[static_cast<std::size_t>(slot)].Item) {
        item->RemainingStateTime = remaining;
    }
}

void InventoryViewController::HandleUnequip() {
    _inventoryService->ExecuteDeselectWeapon();
}

}  // namespace game::Screens
