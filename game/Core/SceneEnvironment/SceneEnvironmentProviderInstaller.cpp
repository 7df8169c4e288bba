/*
 * Reads five scene references through the field visitor and binds one shared provider built from
 * them.
 */
#include "game/Core/SceneEnvironment/SceneEnvironmentProviderInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace game::Core::SceneEnvironment {

void SceneEnvironmentProviderInstaller::InstallBindings(engine::DiContainer& container) {
    // The arguments must follow the constructor's order, as the compiler would not notice two
    // swapped cameras. The container receives the finished provider, not the single references.
    container.BindInstance(std::make_shared<SceneEnvironmentProvider>(
        _camera, _raycastCamera, _directionalLight, _connectorJoint, _shaker));
}

void SceneEnvironmentProviderInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_camera));
    v(ENGINE_FIELD(_raycastCamera));
    v(ENGINE_FIELD(_directionalLight));
    v(ENGINE_FIELD(_connectorJoint));
    v(ENGINE_FIELD(_shaker));
}

}  // namespace game::Core::SceneEnvironment

ENGINE_REGISTER_COMPONENT(game::Core::SceneEnvironment::SceneEnvironmentProviderInstaller);
