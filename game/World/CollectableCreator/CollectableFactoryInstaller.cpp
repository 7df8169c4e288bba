/*
 * Supplies the item factories and their template tables to the dependency container. The first
 * installer obtains both tables on construction and binds them; the second binds the factories,
 * which look those tables up by type. Both are registered for the scene scope and have to serve
 * the same container.
 */
#include "game/World/CollectableCreator/CollectableFactoryInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/World/CollectableCreator/CollectableFactories.h"

namespace game::CollectableCreator {

namespace {

template <class T>
std::shared_ptr<T> LoadOrEmpty() {
    return engine::LoadConfigOrDefault<T>("FactoryConfigsInstaller");
}

}  // namespace

// The default form loads both tables and delegates to the other constructor, which lets a caller
// hand in tables of its own without touching any assets.
FactoryConfigsInstaller::FactoryConfigsInstaller()
    : FactoryConfigsInstaller(LoadOrEmpty<StatableFactoryConfig>(), LoadOrEmpty<CollectableFactoryConfig>()) {
}

FactoryConfigsInstaller::FactoryConfigsInstaller(std::shared_ptr<StatableFactoryConfig> statable,
                                                 std::shared_ptr<CollectableFactoryConfig> collectable)
    : _statable(std::move(statable)), _collectable(std::move(collectable)) {}

void FactoryConfigsInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_statable);
    container.BindInstance(_collectable);
}

void CollectableFactoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<StatableObjectsFactory>().AsSingle();
    container.Bind<CollectableFactory>().AsSingle();
    // The creator is reachable by its interface and by its own class, and both lead to the same
    // single instance.
    container.BindInterfacesAndSelfTo<CollectableItemCreator, ICollectableFactory>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(FactoryConfigsInstaller, engine::InstallScope::Scene, 110);
ENGINE_REGISTER_INSTALLER(CollectableFactoryInstaller, engine::InstallScope::Scene, 120);

}  // namespace game::CollectableCreator
