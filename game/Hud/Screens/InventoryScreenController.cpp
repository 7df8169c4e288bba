/*
 * Turns events from the inventory button, the item picker, the cat and the location into show and
 * hide calls on the inventory screen, and tells the fly-to service where a collected item should
 * land. Initialize makes the subscriptions and Dispose takes them back; between the two, the
 * screen is reached through a Ref that is checked before each use. _isInventoryOpen follows the
 * screen's visibility event, while _openedByPicker records whether a hold opened the bar. At most
 * one hold timer is pending, described by _cts and _holdStarted together.
 */
#include "game/Hud/Screens/InventoryScreenController.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"

namespace game::Screens {

using UI::Root::Inventory::InventoryScreen;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;

void InventoryScreenController::Initialize() {
    _screen = engine::Ref<InventoryScreen>(Get<InventoryScreen>().get());
    InventoryScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    // A named functor is stored instead of a lambda so that Dispose can recover it by type and
    // compare its owner. It holds a plain pointer to this controller.
    Get<CameraRelated::Services::ICollectableObjectMovementService>()->SetInventoryFlyTarget(
        FlyTargetFunction{this});
    _button = screen->OnInventoryButtonClicked().Add(this, &InventoryScreenController::Toggle);
    _visibility =
        screen->InventoryVisibilityChanged().Add(this, &InventoryScreenController::HandleVisibility);
    const auto& picker = Get<Inventory::ICollectableItemPicker>();
    _picked = picker->OnItemPicked().Add(this, &InventoryScreenController::HandleItemPicked);
    _released = picker->OnItemReleased().Add(this, &InventoryScreenController::HandleItemReleased);
    _catInteracted = Get<CatInteractionService::ICatInteractionService>()->CatInteracted().Add(
        this, &InventoryScreenController::Hide);
    _locationSubscription = Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
        [this](const GameLocations::LocationType&) { Hide(); });
}

void InventoryScreenController::Dispose() {
    // The function may outlive this controller in the fly-to service (the main screen is popped and
    // pushed again): clear it while it is still this controller's.
    const auto& current =
        Get<CameraRelated::Services::ICollectableObjectMovementService>()->GetInventoryFlyTarget();
    // target returns null for an empty function or another callable type. The owner check covers a
    // second controller of this class: if the new screen's controller has already registered
    // itself, its function stays in place.
    if (const FlyTargetFunction* function = current.target<FlyTargetFunction>();
        function && function->owner == this) {
        Get<CameraRelated::Services::ICollectableObjectMovementService>()->SetInventoryFlyTarget({});
    }
    if (InventoryScreen* screen = _screen.Get()) {
        screen->OnInventoryButtonClicked().Remove(_button);
        screen->InventoryVisibilityChanged().Remove(_visibility);
    }
    const auto& picker = Get<Inventory::ICollectableItemPicker>();
    picker->OnItemPicked().Remove(_picked);
    picker->OnItemReleased().Remove(_released);
    Get<CatInteractionService::ICatInteractionService>()->CatInteracted().Remove(_catInteracted);
    CancelHold();
    if (_locationSubscription) {
        _locationSubscription->Dispose();
        _locationSubscription.reset();
    }
}

void InventoryScreenController::HandleVisibility(bool visible) {
    if (visible != _isInventoryOpen) {
        engine::Log::Info(visible ? "Inventory bar: shown" : "Inventory bar: hidden");
    }
    _isInventoryOpen = visible;
}

void InventoryScreenController::Toggle() {
    InventoryScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    if (_isInventoryOpen) {
        Hide();
        return;
    }
    // Cleared so that releasing an item later does not close a bar opened with the button.
    _openedByPicker = false;
    screen->ShowInventory(true);
}

void InventoryScreenController::HandleItemPicked() {
    ShowAfterHold().Forget();
}

engine::Task<> InventoryScreenController::ShowAfterHold() {
    InventoryScreen* screen = _screen.Get();
    if (_isInventoryOpen || !screen) {
        co_return;
    }
    CancelHold();  // one hold at a time: an earlier pick's timer does not open the bar for this one
    // Linking to the destroy token also ends the wait when the screen is destroyed.
    _cts = engine::CancellationTokenSource::CreateLinked({screen->DestroyToken()});
    _holdStarted = true;
    // A later pick can put another source into _cts during the wait, so this hold keeps its own to
    // check.
    const engine::CancellationTokenSource source = _cts;
    // 250 / 1000.0f gives 0.25 seconds; integer division would give 0.
    const engine::WaitStatus status =
        co_await engine::Delay(SHOW_BY_PICK_THRESHOLD / 1000.0f, source.Token()).NoThrow();
    // A cancelled wait resumes inside Cancel, while this controller still exists.
    if (status != engine::WaitStatus::Completed || source.IsCancellationRequested()) {
        co_return;
    }
    _holdStarted = false;  // the hold is over: nothing left to cancel
    _cts.Dispose();
    // Anything may have changed during the wait: the screen may be gone, the button may have
    // opened the bar, or the item may have been dropped without a click, which leaves the timer
    // running.
    screen = _screen.Get();
    if (!screen || _isInventoryOpen || !Get<Inventory::ICollectableItemPicker>()->HasItem()) {
        co_return;
    }
    _openedByPicker = true;
    screen->ShowInventory(true);
    _isInventoryOpen = true;
}

void InventoryScreenController::HandleItemReleased(bool releasedByClick) {
    if (_isInventoryOpen && _openedByPicker) {
        Hide();
    }
    if (releasedByClick) {
        CancelHold();
    }
}

void InventoryScreenController::CancelHold() {
    if (!_holdStarted) {
        return;
    }
    _holdStarted = false;
    // The screen's destroy token may have cancelled the source already; then it only has to be
    // disposed.
    if (!_cts.IsCancellationRequested()) {
        _cts.Cancel();
    }
    _cts.Dispose();  // leaves the screen's destroy token
}

void InventoryScreenController::Hide() {
    if (InventoryScreen* screen = _screen.Get()) {
        screen->HideInventoryAndInvokeUIChangeEvent(true);
    }
}

engine::Transform* InventoryScreenController::FlyTarget(engine::Transform& item) const {
    InventoryScreen* screen = _screen.Get();
    if (!screen) {
        return nullptr;
    }
    if (!screen->InventoryVisible) {
        return screen->InventoryButtonTransform();
    }
    InventoryView* view = screen->View();
    if (!view) {
        return screen->InventoryButtonTransform();
    }
    const Inventory::ICollectable* collectable = item.GetGameObject().GetComponent<Inventory::ICollectable>();
    // A negative index means no stack holds this item yet, so the first cell with Amount 0 is
    // chosen. With index 3, the cell showing slot 3 is chosen; if that slot is scrolled out of
    // view, the button is used.
    const int stack =
        collectable ? Get<Inventory::IInventoryService>()->TryFindIndexOfItem(*collectable) : -1;
    for (const engine::Ref<InventoryViewCell>& ref : view->InventoryCells()) {
        InventoryViewCell* cell = ref.Get();
        if (cell && (stack < 0 ? cell->Amount == 0 : cell->CellRelativeIndex() == stack)) {
            return &cell->GetTransform();
        }
    }
    return screen->InventoryButtonTransform();
}

}  // namespace game::Screens
