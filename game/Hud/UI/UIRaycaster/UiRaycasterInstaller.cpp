/*
 * Offers the GlobalUIRaycaster referenced in the installer's field to the container. The field has
 * to be filled before InstallBindings runs, since the binding takes its value from there.
 */
#include "game/Hud/UI/UIRaycaster/UiRaycasterInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::UIRaycaster {

void UiRaycasterInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(uiRaycaster).NonLazy();
}

void UiRaycasterInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(uiRaycaster));
}

}  // namespace game::UI::UIRaycaster

ENGINE_REGISTER_COMPONENT(game::UI::UIRaycaster::UiRaycasterInstaller);
