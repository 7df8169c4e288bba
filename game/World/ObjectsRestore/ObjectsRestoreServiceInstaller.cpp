/*
 * Wires the restore service into the scene's container together with its editor config. The
 * default constructor loads the config and hands it to the second one, which also lets a caller
 * supply its own.
 */
#include "game/World/ObjectsRestore/ObjectsRestoreServiceInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/ObjectsRestore/ObjectsRestoreService.h"

namespace game::ObjectsRestore {

namespace {

std::shared_ptr<ObjectsUpdateConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<ObjectsUpdateConfig>("ObjectsRestoreServiceInstaller");
}

}  // namespace

ObjectsRestoreServiceInstaller::ObjectsRestoreServiceInstaller()
    : ObjectsRestoreServiceInstaller(LoadConfig()) {}

ObjectsRestoreServiceInstaller::ObjectsRestoreServiceInstaller(std::shared_ptr<ObjectsUpdateConfig> config)
    : _config(std::move(config)) {}

void ObjectsRestoreServiceInstaller::InstallBindings(engine::DiContainer& container) {
    // A single instance serves both the class and the interface, so all users see the same map;
    // NonLazy creates it without waiting for a first request.
    container.BindInterfacesAndSelfTo<ObjectsRestoreService, IObjectsRestoreService>().AsSingle().NonLazy();
    container.BindInstance(_config).WhenInjectedInto<ObjectsRestoreService>();
}

ENGINE_REGISTER_INSTALLER(ObjectsRestoreServiceInstaller, engine::InstallScope::Scene, 70);

}  // namespace game::ObjectsRestore
