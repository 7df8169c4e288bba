/*
 * Passes three configuration objects, built elsewhere, into the container.
 */
#include "game/Configs/ConfigsInstaller.h"

#include "engine/di/DiContainer.h"

namespace game::Configs {

ConfigsInstaller::ConfigsInstaller(std::shared_ptr<RemoteConfigDefaults> remoteConfigDefaults,
                                   std::shared_ptr<AdsConfig> adsConfig,
                                   std::shared_ptr<AnalyticsConfig> analyticsConfig)
    : _remoteConfigDefaults(std::move(remoteConfigDefaults)),
      _adsConfig(std::move(adsConfig)),
      _analyticsConfig(std::move(analyticsConfig)) {}

void ConfigsInstaller::InstallBindings(engine::DiContainer& container) {
    // The held pointers themselves are bound, so a later change to one of these objects, such as a
    // local override, is seen through the same instance.
    container.BindInstance(_remoteConfigDefaults);
    container.BindInstance(_adsConfig);
    container.BindInstance(_analyticsConfig);
}

}  // namespace game::Configs
