#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Inventory/IInventoryService.h"
#include "game/UI/Root/Inventory/InventoryView.h"

namespace game::Screens {

// Draws the inventory into the bar (the weapon slot and a window of six slots), scrolls the window,
// takes an item out of a pressed cell, writes burning items' time left back and turns a burned item into
// coal, and unequips the weapon. Until collectables exist nothing is dragged, so the drag's highlights and
// pointer icon have nothing to follow.
class InventoryViewController final
    : public engine::Uses<UI::Root::Inventory::InventoryView, Inventory::IInventoryService>,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(InventoryViewController)

public:
    static constexpr int DISPLAYED_CELLS_COUNT = 7;

    void Initialize() override;
    void Dispose() override;

    // The cell data of a slot.
    static UI::Root::Inventory::InventoryCellData CreateCellData(const Inventory::InventoryModel& model,
                                                                 int slot);
    int BoardStartIndex() const noexcept { return _boardStartIndex; }

private:
    void Draw(const Inventory::InventoryModel& model);
    void HandleItemClicked(int slot);
    void HandleScroll(int direction);
    void HandleObjectBurned(int slot);
    void HandleBurnTime(int slot, float remaining);
    void HandleUnequip();

    engine::Ref<UI::Root::Inventory::InventoryView> _view;
    int _boardStartIndex = 1;
    int _lastExtractSlot = -1;
    std::vector<engine::EventHandle> _viewHandles;
    engine::EventHandle _modelChanged;
};

}  // namespace game::Screens
