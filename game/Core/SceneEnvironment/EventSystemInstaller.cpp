/*
 * Passes an event system reference from the component's fields to the container, which can then
 * hand it to whoever asks for that type.
 */
#include "game/Core/SceneEnvironment/EventSystemInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::Core::SceneEnvironment {

void EventSystemInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_eventSystem);
}

void EventSystemInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_eventSystem));
}

}  // namespace game::Core::SceneEnvironment

ENGINE_REGISTER_COMPONENT(game::Core::SceneEnvironment::EventSystemInstaller);
