#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// The main screen's logic: collected customisation items fly to its customisation button, its buttons
// open the customisation screen and the shop, and the camera arrows pan the camera while held; in weapon
// mode the HUD is the weapon's (the weapon cell, the arrows and the touch surface), also when the bar is
// closed during it (a cat interaction). Lives exactly as long as the screen.
class MainScreenController final
    : public engine::Uses<UI::Root::Screens::MainScreen,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
                          CameraRelated::Services::ICollectableObjectMovementService,
                          CameraRelated::Services::IOffsetCameraService, Inventory::IInventoryService>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(MainScreenController)

public:
    void Initialize() override;
    void LateDispose() override;

private:
    void OpenCustomization();
    void OpenShop();
    void HandleInventoryVisibility(bool visible);
    void EnterWeaponMode(InteractableObjectsBase::ObjectType weapon);
    void ShowWeaponLayout();
    void LeaveWeaponMode();

    engine::Ref<UI::Root::Screens::MainScreen> _mainScreen;
    std::shared_ptr<Inventory::IInventoryService> _inventoryService;
    engine::EventHandle _customization;
    engine::EventHandle _shop;
    engine::EventHandle _inventoryVisibility;
    engine::EventHandle _selectWeapon;
    engine::EventHandle _deselectWeapon;
    bool _weaponMode = false;
};

}  // namespace game::Screens
