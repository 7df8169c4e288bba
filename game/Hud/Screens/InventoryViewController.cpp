/*
 * Keeps the cells of the inventory bar in step with the inventory model, and the drag pointer in
 * step with the item picker. Draw turns the model into a list of cell data: slot 0 first, then a
 * window of slots starting at _boardStartIndex. View events are passed on to the inventory, camera
 * and picker services, and model changes come back through OnModelChanged to Draw. A pick shows
 * the pointer and highlights the cells that can take the item; a release undoes this and hands the
 * inventory service the pointer's place over the bar.
 */
#include "game/Hud/Screens/InventoryViewController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"

namespace game::Screens {

using CameraRelated::Services::CameraState;
using CameraRelated::Services::ICameraStateService;
using InteractableObjectsBase::StateType;
using Inventory::CollectableViewConfig;
using Inventory::ICollectableItemPicker;
using Inventory::IInventoryService;
using Inventory::StatesViewConfig;
using UI::Root::Inventory::InventoryCellData;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;
using UI::UIRaycaster::GlobalUIRaycaster;
using UI::UIRaycaster::Raycasters;

void InventoryViewController::Initialize() {
    _view = engine::Ref<InventoryView>(Get<InventoryView>().get());
    // Slot 0 has a fixed cell of its own, so the scrolling part begins at slot 1.
    _boardStartIndex = 1;
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    // Dispose removes these six handles by position, so the order here must match the order there,
    // and a new subscription must also change the count it checks.
    _viewHandles.push_back(
        view->InventoryItemClicked().Add(this, &InventoryViewController::HandleItemClicked));
    _viewHandles.push_back(view->InventoryFocus().Add(this, &InventoryViewController::HandleFocus));
    _viewHandles.push_back(view->ScrollCellBoard().Add(this, &InventoryViewController::HandleScroll));
    _viewHandles.push_back(view->ObjectBurned().Add(this, &InventoryViewController::HandleObjectBurned));
    _viewHandles.push_back(view->UpdateBurnTime().Add(this, &InventoryViewController::HandleBurnTime));
    _viewHandles.push_back(view->UnequipWeapon().Add(this, &InventoryViewController::HandleUnequip));
    const auto& inventory = Get<IInventoryService>();
    _modelChanged = inventory->Repository().OnModelChanged().Add(this, &InventoryViewController::Draw);
    const auto& picker = Get<ICollectableItemPicker>();
    _picked = picker->OnItemPicked().Add(this, &InventoryViewController::HandleItemPicked);
    _released = picker->OnItemReleased().Add(this, &InventoryViewController::HandleItemReleased);
    _destroyedInWorld =
        picker->OnItemDestroyInWorld().Add(this, &InventoryViewController::HandleItemDestroyInWorld);
    // The event reports changes, so the first drawing is made here from the model as it stands.
    Draw(inventory->Repository().GetInventoryModel());
    // CurrentStatus later queries the raycaster under this same key to learn what lies below the
    // pointer.
    if (const auto& raycaster = Get<engine::Optional<GlobalUIRaycaster>>()) {
        raycaster->SetRaycasterForUI(Raycasters::InventoryUIRaycaster, view->Raycaster());
    }
    // Late updates run after the frame's ordinary updates, so the pointer is placed last.
    _lateUpdateDisposable = engine::EveryLateUpdate(*view).Subscribe([this](engine::Unit) { MovePointer(); });
    inventory->ExecuteDeselectWeapon();
}

void InventoryViewController::Dispose() {
    // Stopped first, so that no animation goes on scaling the pointer after this controller is
    // gone.
    _pointerTween.Kill();
    // The list is empty when Initialize found no view, and indexing it would then be out of range.
    if (InventoryView* view = _view.Get(); view && _viewHandles.size() == 6) {
        view->InventoryItemClicked().Remove(_viewHandles[0]);
        view->InventoryFocus().Remove(_viewHandles[1]);
        view->ScrollCellBoard().Remove(_viewHandles[2]);
        view->ObjectBurned().Remove(_viewHandles[3]);
        view->UpdateBurnTime().Remove(_viewHandles[4]);
        view->UnequipWeapon().Remove(_viewHandles[5]);
    }
    _viewHandles.clear();
    Get<IInventoryService>()->Repository().OnModelChanged().Remove(_modelChanged);
    const auto& picker = Get<ICollectableItemPicker>();
    picker->OnItemPicked().Remove(_picked);
    picker->OnItemReleased().Remove(_released);
    picker->OnItemDestroyInWorld().Remove(_destroyedInWorld);
    if (_lateUpdateDisposable) {
        _lateUpdateDisposable->Dispose();
        _lateUpdateDisposable.reset();
    }
}

// Fills the data in stages and returns as soon as nothing more applies. A slot outside the model
// still yields a cell: with 5 slots, slot 5 gives default data carrying index 5. Draw can
// therefore ask for a full row whatever the model's size. Both picture configs may be null.
InventoryCellData InventoryViewController::CreateCellData(const Inventory::InventoryModel& model, int slot,
                                                          const CollectableViewConfig* pictures,
                                                          const StatesViewConfig* states) {
    InventoryCellData data;
    data.inventoryRelatedIndex = slot;
    if (slot < 0 || slot >= static_cast<int>(model.Collectables.size())) {
        return data;
    }
    const Inventory::InventoryItemData& item = model.Collectables[static_cast<std::size_t>(slot)];
    data.amount = item.Amount;
    // Set before the amount is tested, so a slot that keeps its item at amount 0 still shows the
    // picture.
    if (item.Item && pictures) {
        data.sprite = pictures->GetSpriteByObjectTypeName(item.Item->Name);
    }
    if (data.amount <= 0 || !item.Item) {
        return data;
    }
    data.itemName = item.Item->Name;
    const StateType state = item.Item->State;
    data.condition = std::string(ToString(state));
    data.ShowBorder = state != StateType::Blank;
    if (data.ShowBorder) {
        StatesViewConfig::Pictures frame;
        if (states && states->TryGetPictures(state, frame)) {
            data.BorderSprite = frame.BorderSprite;
            data.StateIcon = frame.StateIcon;
        } else {
            // A frame without pictures would draw as a plain square: the cell shows no frame.
            engine::Log::Warning("Inventory bar: no state frame for {0}", data.condition);
            data.ShowBorder = false;
        }
    }
    // Independent of the frame above: a burning item whose frame pictures are missing still shows
    // its timer. StartTime receives the whole duration, not a moment in time: with 30 left of 120,
    // the cell gets RemainingTime 30 and StartTime 120.
    if (state == StateType::Burning) {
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
    const auto& pictures = Get<engine::Optional<CollectableViewConfig>>();
    const auto& states = Get<engine::Optional<StatesViewConfig>>();
    std::vector<InventoryCellData> cells;
    cells.reserve(DISPLAYED_CELLS_COUNT);
    cells.push_back(CreateCellData(model, 0, pictures.get(), states.get()));
    // One cell is already taken by slot 0, hence the minus one. If the bar had 6 cells and the
    // start index were 3, it would show slots 0, 3, 4, 5, 6 and 7.
    for (int i = 0; i < DISPLAYED_CELLS_COUNT - 1; ++i) {
        cells.push_back(CreateCellData(model, _boardStartIndex + i, pictures.get(), states.get()));
    }
    // The list is local, so the pointer is valid only during this call.
    view->UpdateView(&cells);
}

void InventoryViewController::HandleItemClicked(int slot) {
    // Kept for the release that ends this drag, where CurrentStatus reports it as IndexOfLastUsed.
    _lastExtractSlot = slot;
    // Scrolling stays locked until HandleItemReleased or HandleItemDestroyInWorld puts the camera
    // back to DEFAULT.
    Get<ICameraStateService>()->SetCameraState(CameraState::LOCK_SCROLLING);
    Get<IInventoryService>()->GetItemFromInventory(slot);
    if (InventoryView* view = _view.Get()) {
        // While the bar has focus the pointer image stands for the item, so the item itself is
        // hidden; HandleFocus keeps the same rule when the focus changes.
        Get<ICollectableItemPicker>()->ChangeItemVisibility(!view->IsFocused());
    }
}

void InventoryViewController::HandleFocus(bool focused) {
    if (focused) {
        ScalePointer(_pickedPointerScale, HANDLE_FOCUS_DURATION, true);
    } else {
        ScalePointer(_releasedPointerScale, HANDLE_FOCUS_DURATION, false);
    }
    Get<ICollectableItemPicker>()->ChangeItemVisibility(!focused);
}

void InventoryViewController::HandleScroll(int direction) {
    const Inventory::InventoryModel& model = Get<IInventoryService>()->Repository().GetInventoryModel();
    const int slots = static_cast<int>(model.Collectables.size());
    // With no more slots than cells there is nothing to scroll. This also keeps the bounds of the
    // clamp below in order, since its upper bound is then at least 2.
    if (slots <= DISPLAYED_CELLS_COUNT) {
        return;
    }
    // The upper bound puts the last slot in the last cell: with 10 slots and 6 cells it is 10 - 5
    // = 5, which shows slots 5 to 9 beside slot 0. The lower bound keeps slot 0 from appearing
    // twice.
    _boardStartIndex = std::clamp(_boardStartIndex + direction, 1, slots - (DISPLAYED_CELLS_COUNT - 1));
    Draw(model);
}

void InventoryViewController::HandleObjectBurned(int slot) {
    // The burnt item is removed before the coal is created, so the inventory need not have room
    // for both.
    Get<IInventoryService>()->DeleteItemFromInventory(slot);
    Get<IInventoryService>()->CreateCoal();
}

void InventoryViewController::HandleBurnTime(int slot, float remaining) {
    // The view reports the time left, and it is written into the model's own item so that the next
    // Draw passes on the current value instead of an old one. No redraw is asked for here.
    Inventory::InventoryModel& model = Get<IInventoryService>()->Repository().GetInventoryModel();
    if (slot < 0 || slot >= static_cast<int>(model.Collectables.size())) {
        return;
    }
    // A slot inside the range can still be without an item.
    if (const auto& item = model.Collectables[static_cast<std::size_t>(slot)].Item) {
        item->RemainingStateTime = remaining;
    }
}

void InventoryViewController::HandleUnequip() {
    Get<IInventoryService>()->ExecuteDeselectWeapon();
}

void InventoryViewController::HandleItemPicked() {
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    const auto& picker = Get<ICollectableItemPicker>();
    const Inventory::ItemPickerData dragged = picker->CurrentItem();
    if (engine::ui::Image* pointer = view->InventoryPointer()) {
        const auto& pictures = Get<engine::Optional<CollectableViewConfig>>();
        // Without an item or a picture config the sprite is set to null, so the previous item's
        // picture does not stay on the pointer.
        pointer->SetSprite(dragged.Item && pictures
                               ? pictures->GetSpriteByObjectTypeName(dragged.Item->GetCollectableName())
                               : nullptr);
    }
    ShowPointer(true);
    view->EnableFocus();
    // Clears earlier highlights before the early return below, so none remain even when there is
    // no item to place.
    DeselectAll();
    if (!picker->HasItem() || !dragged.Item) {
        return;
    }
    const int stack = Get<IInventoryService>()->TryFindIndexOfItem(*dragged.Item);
    for (const engine::Ref<InventoryViewCell>& ref : view->InventoryCells()) {
        InventoryViewCell* cell = ref.Get();
        if (!cell) {
            continue;
        }
        // An item that already has a stack highlights the cell showing that stack; with stack 2,
        // that is the cell of slot 2. Otherwise each empty cell is highlighted as a possible
        // place.
        if (stack < 0 ? cell->Amount == 0 : cell->CellRelativeIndex() == stack) {
            cell->Select(true);
        }
    }
    // The weapon cell is reached separately from the list above, and is offered only when it is
    // empty and the item has no stack to join.
    if (InventoryViewCell* weapon = view->WeaponCell(); weapon && stack < 0 && weapon->Amount == 0) {
        weapon->Select(true);
    }
}

void InventoryViewController::HandleItemReleased(bool releasedByClick) {
    InventoryView* view = _view.Get();
    DeselectAll();
    ScalePointer(_releasedPointerScale, HANDLE_RELEASED_DURATION, false);
    Get<ICameraStateService>()->SetCameraState(CameraState::DEFAULT);
    if (view) {
        view->DisableFocus();
    }
    // CurrentStatus asks the raycaster, not the view's focus flag, so disabling the focus above
    // does not by itself change the answer.
    Get<IInventoryService>()->HandleItemReleased(CurrentStatus(), releasedByClick);
    ShowPointer(false);
}

// Resets the view as a release does, but passes nothing to the inventory service, because the item
// was destroyed and there is nothing to store.
void InventoryViewController::HandleItemDestroyInWorld() {
    DeselectAll();
    ScalePointer(_releasedPointerScale, HANDLE_RELEASED_DURATION, false);
    Get<ICameraStateService>()->SetCameraState(CameraState::DEFAULT);
    if (InventoryView* view = _view.Get()) {
        view->DisableFocus();
    }
    ShowPointer(false);
}

// Fields keep their defaults when there is no raycaster, and IndexOfSelected also does when no
// cell lies under the pointer. IndexOfLastUsed is the slot last clicked and is not reset after a
// release.
Inventory::ViewStatus InventoryViewController::CurrentStatus() const {
    Inventory::ViewStatus status;
    status.IndexOfLastUsed = _lastExtractSlot;
    if (const auto& raycaster = Get<engine::Optional<GlobalUIRaycaster>>()) {
        status.IsFocused = raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster);
        if (const InventoryViewCell* cell =
                raycaster->TryFindObjectByRaycast<InventoryViewCell>(Raycasters::InventoryUIRaycaster)) {
            status.IndexOfSelected = cell->CellRelativeIndex();
        }
    }
    return status;
}

void InventoryViewController::DeselectAll() {
    InventoryView* view = _view.Get();
    if (!view) {
        return;
    }
    for (const engine::Ref<InventoryViewCell>& ref : view->InventoryCells()) {
        if (InventoryViewCell* cell = ref.Get()) {
            cell->Select(false);
        }
    }
    if (InventoryViewCell* weapon = view->WeaponCell()) {
        weapon->Select(false);
    }
}

void InventoryViewController::ScalePointer(const engine::Vector3& scale, float duration, bool outBack) {
    // Ends the previous animation first, so that two tweens never drive the pointer's scale at
    // once, for example when a release follows closely on a focus change.
    _pointerTween.Kill();
    InventoryView* view = _view.Get();
    engine::ui::Image* pointer = view ? view->InventoryPointer() : nullptr;
    if (!pointer) {
        return;
    }
    _pointerTween = engine::Tweens::Scale(pointer->GetTransform(), scale, duration).SetLink(*pointer);
    // OutBack runs slightly past the target scale and settles back; HandleFocus asks for it only
    // when focus is gained.
    if (outBack) {
        _pointerTween.SetEase(engine::Ease::OutBack);
    }
}

void InventoryViewController::ShowPointer(bool shown) {
    InventoryView* view = _view.Get();
    if (engine::ui::Image* pointer = view ? view->InventoryPointer() : nullptr) {
        pointer->GetGameObject().SetActive(shown);
    }
}

void InventoryViewController::MovePointer() {
    InventoryView* view = _view.Get();
    engine::ui::Image* pointer = view ? view->InventoryPointer() : nullptr;
    // The pointer moves only while the bar has focus; otherwise it stays where it was.
    if (!pointer || !view->IsFocused()) {
        return;
    }
    const engine::Vector2 position = engine::Input::MousePosition();
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        return;  // no pointer
    }
    // The depth is kept, so only x and y follow the mouse.
    const float z = pointer->GetTransform().Position().z;
    pointer->GetTransform().SetPosition(engine::Vector3(position.x, position.y, z));
}

}  // namespace game::Screens
