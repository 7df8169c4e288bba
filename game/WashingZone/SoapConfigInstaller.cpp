/*
 * Gives the container one SoapConfig. The default constructor loads it and passes it to the second
 * constructor, which also accepts a config that the caller has already built.
 */
#include "game/WashingZone/SoapConfigInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"

namespace game::WashingZone {

namespace {

std::shared_ptr<SoapConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<SoapConfig>("SoapConfigInstaller");
}

}  // namespace

SoapConfigInstaller::SoapConfigInstaller() : SoapConfigInstaller(LoadConfig()) {}

SoapConfigInstaller::SoapConfigInstaller(std::shared_ptr<SoapConfig> config) : _config(std::move(config)) {}

void SoapConfigInstaller::InstallBindings(engine::DiContainer& container) {
    // Binds the object held since construction, so installing the bindings loads nothing.
    container.BindInstance(_config);
}

}  // namespace game::WashingZone
