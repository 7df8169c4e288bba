/*
 * Opens the customisation screen from two entries that meet in Interact: the click event,
 * subscribed in Start and removed in OnDestroy, and a direct call for a dropped cat. Neither entry
 * calls the base's activity check, so the needs cannot refuse.
 */
#include "game/World/CatInteractableObjectsBase/CustomizationZone.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::CatInteractableObjectsBase {

using GameNavigator =
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

void CustomizationZone::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject));
}

void CustomizationZone::Start() {
    if (auto* clickable = _clickableObject.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &CustomizationZone::OnZoneClick);
    }
}

void CustomizationZone::OnDestroy() {
    // The override replaces the base's method, so that one is called explicitly; without it a
    // running roll-back tween would not be killed.
    CatInteractableObject::OnDestroy();
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

void CustomizationZone::OnZoneClick() {
    Interact();
}

void CustomizationZone::Interact() {
    Get<CameraRelated::Services::IGameCameraScrollerService>()->PointerUp();
    Get<GameNavigator>()->Push<UI::Root::Screens::CustomizationScreen>();
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::CustomizationZone);
