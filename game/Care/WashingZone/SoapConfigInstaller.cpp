/*
 * Supplies the soap catalogue to the scene's container. The default constructor loads the
 * catalogue and passes it to the other constructor, which also accepts a ready one, and
 * InstallBindings binds that same shared object.
 */
#include "game/Care/WashingZone/SoapConfigInstaller.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"

namespace game::WashingZone {

namespace {

std::shared_ptr<SoapConfig> LoadConfig() {
    return engine::LoadConfigOrDefault<SoapConfig>("SoapConfigInstaller");
}

}  // namespace

SoapConfigInstaller::SoapConfigInstaller() : SoapConfigInstaller(LoadConfig()) {}

SoapConfigInstaller::SoapConfigInstaller(std::shared_ptr<SoapConfig> config) : _config(std::move(config)) {}

void SoapConfigInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(_config);
}

ENGINE_REGISTER_INSTALLER(SoapConfigInstaller, engine::InstallScope::Scene, 220);

}  // namespace game::WashingZone
