/*
 * Connects the inventory screen to the events that open and close it, and tells the fly-to service
 * where collected items should land. Opening and closing are requests to the screen; the open flag
 * changes when the screen reports its visibility back, so the two can differ while a hide is
 * animating. Initialize attaches the handlers and Dispose takes them off again, with the screen
 * reference checked for null before each use.
 */
#include "game/Screens/InventoryScreenController.h"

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
    Get<CameraRelated::Services::ICollectableObjectMovementService>()->SetInventoryFlyTarget(
        FlyTargetFunction{this});
    _button = screen->OnInventoryButtonClicked().Add(this, &InventoryScreenController::Toggle);
    _visibility =
        screen->InventoryVisibilityChanged().Add(this, &InventoryScreenController::HandleVisibility);
    _catInteracted = Get<CatInteractionService::ICatInteractionService>()->CatInteracted().Add(
        this, &InventoryScreenController::Hide);
    // The current location arrives on subscribing, so Hide already runs during start-up; the
    // visibility handler is attached by then and hears the result.
    _locationSubscription = Get<GameLocations::ILocationService>()->CurrentLocation().Subscribe(
        [this](const GameLocations::LocationType&) { Hide(); });
}

void InventoryScreenController::Dispose() {
    // The function may outlive this controller in the fly-to service (the main screen is popped and
    // pushed again): clear it while it is still this controller's.
    const auto& current =
        Get<CameraRelated::Services::ICollectableObjectMovementService>()->GetInventoryFlyTarget();
    // target() gives null for an empty function or one of another type, and the owner check tells
    // two controllers apart. If a newer controller has installed its own function, that one is
    // left in place.
    if (const FlyTargetFunction* function = current.target<FlyTargetFunction>();
        function && function->owner == this) {
        Get<CameraRelated::Services::ICollectableObjectMovementService>()->SetInventoryFlyTarget({});
    }
    if (InventoryScreen* screen = _screen.Get()) {
        screen->OnInventoryButtonClicked().Remove(_button);
        screen->InventoryVisibilityChanged().Remove(_visibility);
    }
    Get<CatInteractionService::ICatInteractionService>()->CatInteracted().Remove(_catInteracted);
    if (_locationSubscription) {
        _locationSubscription->Dispose();
        _locationSubscription.reset();
    }
}

// The one place that writes the open flag. A report that repeats the current value is not logged.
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
    // During a closing animation the flag is still true, so a second press asks for another hide
    // and does not reopen the bar.
    if (_isInventoryOpen) {
        Hide();
        return;
    }
    screen->ShowInventory(true);
}

void InventoryScreenController::Hide() {
    if (InventoryScreen* screen = _screen.Get()) {
        screen->HideInventoryAndInvokeUIChangeEvent(true);
    }
}

// Null means that there is no screen to fly to. A closed bar, a bar without a view and a bar with
// no empty cell all give the button.
engine::Transform* InventoryScreenController::FlyTarget(engine::Transform& /*item*/) const {
    InventoryScreen* screen = _screen.Get();
    if (!screen) {
        return nullptr;
    }
    if (!screen->InventoryVisible) {
        return screen->InventoryButtonTransform();
    }
    // No collectable can be looked up yet, so every item counts as a new kind: the first empty cell.
    if (InventoryView* view = screen->View()) {
        for (const engine::Ref<InventoryViewCell>& ref : view->InventoryCells()) {
            if (InventoryViewCell* cell = ref.Get(); cell && cell->Amount == 0) {
                return &cell->GetTransform();
            }
        }
    }
    return screen->InventoryButtonTransform();
}

}  // namespace game::Screens
