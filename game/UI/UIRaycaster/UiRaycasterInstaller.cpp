/*
 * Puts the raycaster held in a field into the container, so that other objects can receive it by
 * injection. The field is filled through Fields, which has to happen before InstallBindings runs.
 */
#include "game/UI/UIRaycaster/UiRaycasterInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::UIRaycaster {

void UiRaycasterInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(uiRaycaster).NonLazy();
}

void UiRaycasterInstaller::Fields(engine::FieldVisitor& visitor) {
    visitor("uiRaycaster", uiRaycaster);
}

}  // namespace game::UI::UIRaycaster

ENGINE_REGISTER_COMPONENT(game::UI::UIRaycaster::UiRaycasterInstaller);
