/*
 * The default constructor loads the configuration and delegates to the constructor that takes one,
 * so a caller with its own BubbleConfig skips the load; InstallBindings then shares that same
 * object through the container.
 */
#include "game/Care/WashingZone/WashingFactoryInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "game/Care/WashingZone/SoapFactory.h"

namespace game::WashingZone {

namespace {

std::shared_ptr<BubbleConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<BubbleConfig>("WashingFactoryInstaller");
}

}  // namespace

WashingFactoryInstaller::WashingFactoryInstaller() : WashingFactoryInstaller(LoadConfig()) {}

WashingFactoryInstaller::WashingFactoryInstaller(std::shared_ptr<BubbleConfig> config)
    : _config(std::move(config)) {}

void WashingFactoryInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_config);
    // One factory serves all requests, and it is made without waiting for the first.
    container.Bind<SoapFactory>().AsSingle().NonLazy();
}

ENGINE_REGISTER_INSTALLER(WashingFactoryInstaller, engine::InstallScope::Scene, 230);

}  // namespace game::WashingZone
