#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::CatInteractableObjectsBase {

// A wardrobe corner: a tap on it, or the cat dropped on it, opens the customisation screen (no activity
// check).
class CustomizationZone final
    : public engine::UsesMore<CatInteractableObject, CameraRelated::Services::IGameCameraScrollerService,
                              engine::Id<Navigation::Stack::StackNavigator,
                                         Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>> {
    ENGINE_COMPONENT(CustomizationZone)

public:
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CustomizationZone);

    // Ends the camera's scroll and pushes the customisation screen.
    void Interact() override;
    void OnZoneClick();

private:
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::EventHandle _clickHandle;
};

}  // namespace game::CatInteractableObjectsBase
