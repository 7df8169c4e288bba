/*
 * Takes its header reference from the serialized fields and hands that same instance to the
 * container when bindings are installed; it creates no header of its own.
 */
#include "game/Hud/UI/Components/HeaderComponent/HeaderInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Components::HeaderComponent {

void HeaderInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_header);
}

void HeaderInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_header));
}

}  // namespace game::UI::Components::HeaderComponent

ENGINE_REGISTER_COMPONENT(game::UI::Components::HeaderComponent::HeaderInstaller);
