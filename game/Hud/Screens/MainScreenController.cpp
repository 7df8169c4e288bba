/*
 * Connects the main screen's buttons, inventory bar and camera arrows with the navigator, the
 * camera and the weapon HUD. Initialize takes the screen and subscribes, and LateDispose takes the
 * subscriptions back. Selecting a weapon sets _weaponMode and swaps the HUD, and deselecting it
 * undoes both. The visibility handler reads that flag to decide what returns when the bar closes.
 */
#include "game/Hud/Screens/MainScreenController.h"

#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::Screens {

using UI::Root::Screens::MainScreen;

void MainScreenController::Initialize() {
    // A Ref is kept, not the shared pointer: the later methods that touch the screen ask it again
    // and stop on null.
    _mainScreen = engine::Ref<MainScreen>(Get<MainScreen>().get());
    _inventoryService = Get<Inventory::IInventoryService>();
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    if (engine::Transform* button = screen->CustomizationButtonTransform()) {
        Get<CameraRelated::Services::ICollectableObjectMovementService>()->SetCustomizationButtonTransform(
            *button);
    }
    _customization = screen->CustomizationButtonClicked().Add(this, &MainScreenController::OpenCustomization);
    _shop = screen->ShopButtonClicked().Add(this, &MainScreenController::OpenShop);
    if (UI::Root::Inventory::InventoryScreen* inventory = screen->InventoryScreen()) {
        _inventoryVisibility = inventory->InventoryVisibilityChanged().Add(
            this, &MainScreenController::HandleInventoryVisibility);
    }
    // Without an inventory service weapon mode is never entered, since this event is the one way
    // to EnterWeaponMode.
    if (_inventoryService) {
        _selectWeapon = _inventoryService->SelectWeapon().Add(this, &MainScreenController::EnterWeaponMode);
    }
    // The arrow callbacks hold this weak pointer and nothing of the controller: they do not keep
    // the camera service alive, and a call after its end does nothing.
    std::weak_ptr<CameraRelated::Services::IOffsetCameraService> camera =
        Get<CameraRelated::Services::IOffsetCameraService>();
    if (UI::Components::HoldableButton* left = screen->LeftArrow()) {
        left->onClick = [camera] {
            if (auto service = camera.lock()) {
                service->Translate(-1);
            }
        };
    }
    if (UI::Components::HoldableButton* right = screen->RightArrow()) {
        right->onClick = [camera] {
            if (auto service = camera.lock()) {
                service->Translate(1);
            }
        };
    }
    if (_inventoryService) {
        _deselectWeapon =
            _inventoryService->DeselectWeapon().Add(this, &MainScreenController::LeaveWeaponMode);
    }
    // The screen starts without a weapon, so the arrows are hidden even if the template has them
    // active.
    screen->ChangeWeaponArrowsStatus(false);
}

void MainScreenController::LateDispose() {
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    screen->CustomizationButtonClicked().Remove(_customization);
    screen->ShopButtonClicked().Remove(_shop);
    if (UI::Root::Inventory::InventoryScreen* inventory = screen->InventoryScreen()) {
        inventory->InventoryVisibilityChanged().Remove(_inventoryVisibility);
    }
    if (_inventoryService) {
        _inventoryService->SelectWeapon().Remove(_selectWeapon);
        _inventoryService->DeselectWeapon().Remove(_deselectWeapon);
    }
    if (UI::Components::HoldableButton* left = screen->LeftArrow()) {
        // onClick is a single callback, not an event with handles, so it is taken back by emptying
        // it.
        left->onClick = nullptr;
    }
    if (UI::Components::HoldableButton* right = screen->RightArrow()) {
        right->onClick = nullptr;
    }
}

// The navigator is found by its id at the time of the click.
void MainScreenController::OpenCustomization() {
    Get<engine::Id<Navigation::Stack::StackNavigator,
                   Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>()
        ->Push<UI::Root::Screens::CustomizationScreen>();
}

void MainScreenController::HandleInventoryVisibility(bool visible) {
    MainScreen* screen = _mainScreen.Get();
    if (!screen || !screen->PropertyPanel()) {
        return;
    }
    if (!visible && _weaponMode) {
        // Closing the bar took the weapon cell with it: the weapon's HUD comes back, not the needs.
        ShowWeaponLayout();
        return;
    }
    // The closing case may use the panel only after an animation, so the callback captures a Ref
    // and checks it then instead of trusting a raw pointer.
    engine::Ref<UI::Root::Components::PropertyPanel::PropertyPanel> panel(screen->PropertyPanel());
    if (visible) {
        panel->GetGameObject().SetActive(false);
        return;
    }
    auto show = [panel] {
        if (auto* target = panel.Get()) {
            target->GetGameObject().SetActive(true);
        }
    };
    UI::Root::Inventory::InventoryScreen* inventory = screen->InventoryScreen();
    // Opening hides the panel at once, but closing waits for the bar's animation. Without a view
    // there is nothing to wait for, and the panel would stay hidden if it were not shown here.
    if (UI::Root::Inventory::InventoryView* view = inventory ? inventory->View() : nullptr) {
        view->WhenAnimationEnds(show);
    } else {
        show();
    }
}

void MainScreenController::EnterWeaponMode(InteractableObjectsBase::ObjectType /*weapon*/) {
    // Set even when the screen is gone; HandleInventoryVisibility depends on it for as long as the
    // weapon is selected.
    _weaponMode = true;
    ShowWeaponLayout();
}

// Runs when weapon mode starts and again when the bar closes during it, so it sets fixed states
// and toggles nothing.
void MainScreenController::ShowWeaponLayout() {
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    screen->ChangeUIStatus(false);
    if (UI::Root::Inventory::InventoryScreen* inventory = screen->InventoryScreen()) {
        inventory->ShowWeaponCell();
    }
    screen->ChangeWeaponArrowsStatus(true);
}

void MainScreenController::LeaveWeaponMode() {
    // Cleared before the screen is checked, so the mode ends in either case and the next closing
    // of the bar brings the needs panel back.
    _weaponMode = false;
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    screen->ChangeUIStatus(true);
    screen->ChangeWeaponArrowsStatus(false);
    if (UI::Root::Inventory::InventoryScreen* inventory = screen->InventoryScreen()) {
        inventory->HideWeaponCell();
    }
}

void MainScreenController::OpenShop() {
    Get<engine::Id<Navigation::Stack::StackNavigator,
                   Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>()
        ->Push<UI::Root::Screens::ShopScreen>();
}

}  // namespace game::Screens
