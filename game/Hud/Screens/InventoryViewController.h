#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/World/Inventory/CollectableViewConfig.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Inventory/StatesViewConfig.h"

namespace game::Screens {

// Draws the inventory into the bar (the weapon slot and a window of six slots) with item pictures and
// state frames, scrolls the window, takes an item out of a pressed cell, writes burning items' time left
// back and turns a burned item into coal, and unequips the weapon. While an item is dragged it marks the
// cells where it may go, keeps the pointer icon under the finger over the bar, and hands the release to
// the inventory with what the bar saw (focus, the cell under the pointer, the slot taken from).
class InventoryViewController final
    : public engine::Uses<
          UI::Root::Inventory::InventoryView, Inventory::IInventoryService, Inventory::ICollectableItemPicker,
          CameraRelated::Services::ICameraStateService, engine::Optional<UI::UIRaycaster::GlobalUIRaycaster>,
          engine::Optional<Inventory::CollectableViewConfig>, engine::Optional<Inventory::StatesViewConfig>>,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(InventoryViewController)

public:
    static constexpr int DISPLAYED_CELLS_COUNT = 7;
    static constexpr float HANDLE_FOCUS_DURATION = 0.225f;
    static constexpr float HANDLE_RELEASED_DURATION = 0.15f;
    static inline const engine::Vector3 _pickedPointerScale{0.5f, 0.5f, 0.5f};
    static inline const engine::Vector3 _releasedPointerScale{0.01f, 0.01f, 0.01f};

    void Initialize() override;
    void Dispose() override;

    // The cell data of a slot; the configs may be null (no pictures).
    static UI::Root::Inventory::InventoryCellData CreateCellData(
        const Inventory::InventoryModel& model, int slot, const Inventory::CollectableViewConfig* pictures,
        const Inventory::StatesViewConfig* states);
    int BoardStartIndex() const noexcept { return _boardStartIndex; }
    int LastExtractSlot() const noexcept { return _lastExtractSlot; }

private:
    void Draw(const Inventory::InventoryModel& model);
    void HandleItemClicked(int slot);
    void HandleFocus(bool focused);
    void HandleScroll(int direction);
    void HandleObjectBurned(int slot);
    void HandleBurnTime(int slot, float remaining);
    void HandleUnequip();
    void HandleItemPicked();
    void HandleItemReleased(bool releasedByClick);
    void HandleItemDestroyInWorld();
    void DeselectAll();
    void ScalePointer(const engine::Vector3& scale, float duration, bool outBack);
    void ShowPointer(bool shown);
    void MovePointer();
    Inventory::ViewStatus CurrentStatus() const;

    engine::Ref<UI::Root::Inventory::InventoryView> _view;
    int _boardStartIndex = 1;
    int _lastExtractSlot = -1;
    engine::Tween _pointerTween;
    std::vector<engine::EventHandle> _viewHandles;
    engine::EventHandle _modelChanged;
    engine::EventHandle _picked;
    engine::EventHandle _released;
    engine::EventHandle _destroyedInWorld;
    std::shared_ptr<engine::IDisposable> _lateUpdateDisposable;
};

}  // namespace game::Screens
