#include "game/Core/SceneEnvironment/SceneEnvironmentProviderInstaller.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace game::Core::SceneEnvironment {

void SceneEnvironmentProviderInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(std::make_shared<SceneEnvironmentProvider>(
        _camera, _raycastCamera, _directionalLight, _connectorJoint, _shaker));
}

void SceneEnvironmentProviderInstaller::Fields(engine::FieldVisitor& v) {
    v("_camera", _camera);
    v("_raycastCamera", _raycastCamera);
    v("_directionalLight", _directionalLight);
    v("_connectorJoint", _connectorJoint);
    v("_shaker", _shaker);
}

}  // namespace game::Core::SceneEnvironment

ENGINE_REGISTER_COMPONENT(game::Core::SceneEnvironment::SceneEnvironmentProviderInstaller);
