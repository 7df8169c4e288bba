#include "game/Screens/InventoryScreenController.h"

#include "engine/core/Log.h"

namespace game::Screens {

using UI::Root::Inventory::InventoryScreen;
using UI::Root::Inventory::InventoryView;
using UI::Root::Inventory::InventoryViewCell;

InventoryScreenController::InventoryScreenController(
    std::shared_ptr<InventoryScreen> screen,
    std::shared_ptr<CameraRelated::Services::ICollectableObjectMovementService> movement,
    std::shared_ptr<GameLocations::ILocationService> locationService,
    std::shared_ptr<CatInteractionService::ICatInteractionService> catInteraction)
    : _screen(screen.get()),
      _movement(std::move(movement)),
      _locationService(std::move(locationService)),
      _catInteraction(std::move(catInteraction)) {}

void InventoryScreenController::Initialize() {
    InventoryScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    _movement->SetInventoryFlyTarget(FlyTargetFunction{this});
    _button = screen->OnInventoryButtonClicked().Add(this, &InventoryScreenController::Toggle);
    _visibility =
        screen->InventoryVisibilityChanged().Add(this, &InventoryScreenController::HandleVisibility);
    _catInteracted = _catInteraction->CatInteracted().Add(this, &InventoryScreenController::Hide);
    _locationSubscription =
        _locationService->CurrentLocation().Subscribe([this](const GameLocations::LocationType&) { Hide(); });
}

void InventoryScreenController::Dispose() {
    // The function may outlive this controller in the fly-to service (the main screen is popped and
    // pushed again): clear it while it is still this controller's.
    const auto& current = _movement->GetInventoryFlyTarget();
    if (const FlyTargetFunction* function = current.target<FlyTargetFunction>();
        function && function->owner == this) {
        _movement->SetInventoryFlyTarget({});
    }
    if (InventoryScreen* screen = _screen.Get()) {
        screen->OnInventoryButtonClicked().Remove(_button);
        screen->InventoryVisibilityChanged().Remove(_visibility);
    }
    _catInteraction->CatInteracted().Remove(_catInteracted);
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
    screen->ShowInventory(true);
}

void InventoryScreenController::Hide() {
    if (InventoryScreen* screen = _screen.Get()) {
        screen->HideInventoryAndInvokeUIChangeEvent(true);
    }
}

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
