/*
 * Connects the main screen's buttons to navigation and the camera: two buttons push their screens
 * on the stack navigator, and the two arrows move the offset camera one step either way.
 * Initialize attaches the handlers and keeps the subscription handles that LateDispose needs to
 * detach them again. Both return early when the screen reference is empty.
 */
#include "game/Screens/MainScreenController.h"

#include "game/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::Screens {

using UI::Root::Screens::MainScreen;

MainScreenController::MainScreenController(
    std::shared_ptr<MainScreen> mainScreen, std::shared_ptr<Navigation::Stack::StackNavigator> stackNavigator,
    std::shared_ptr<CameraRelated::Services::ICollectableObjectMovementService> movementService,
    std::shared_ptr<CameraRelated::Services::IOffsetCameraService> offsetCameraService)
    : _mainScreen(mainScreen.get()),
      _stackNavigator(std::move(stackNavigator)),
      _movementService(std::move(movementService)),
      _offsetCameraService(std::move(offsetCameraService)) {}

void MainScreenController::Initialize() {
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    // The movement service gets the button's transform itself, not a copy made here, and gets
    // nothing if the screen has no such button.
    if (engine::Transform* button = screen->CustomizationButtonTransform()) {
        _movementService->SetCustomizationButtonTransform(*button);
    }
    _customization = screen->CustomizationButtonClicked().Add(this, &MainScreenController::OpenCustomization);
    _shop = screen->ShopButtonClicked().Add(this, &MainScreenController::OpenShop);
    // The arrow callbacks are stored in the buttons, so they hold the camera service weakly: they
    // do not prolong its life, and a click after it is gone does nothing.
    std::weak_ptr<CameraRelated::Services::IOffsetCameraService> camera = _offsetCameraService;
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
    screen->ChangeWeaponArrowsStatus(false);
}

void MainScreenController::LateDispose() {
    MainScreen* screen = _mainScreen.Get();
    if (!screen) {
        return;
    }
    screen->CustomizationButtonClicked().Remove(_customization);
    screen->ShopButtonClicked().Remove(_shop);
    if (UI::Components::HoldableButton* left = screen->LeftArrow()) {
        // onClick is one assigned callback rather than a list of subscribers, so it is cleared
        // instead of removed by handle.
        left->onClick = nullptr;
    }
    if (UI::Components::HoldableButton* right = screen->RightArrow()) {
        right->onClick = nullptr;
    }
}

void MainScreenController::OpenCustomization() {
    _stackNavigator->Push<UI::Root::Screens::CustomizationScreen>();
}

void MainScreenController::OpenShop() {
    _stackNavigator->Push<UI::Root::Screens::ShopScreen>();
}

}  // namespace game::Screens
