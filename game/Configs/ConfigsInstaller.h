/*
 * Declares an installer that takes three ready configuration objects and registers them when the
 * container calls InstallBindings. It loads nothing itself.
 */
#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Configs/AdsConfig.h"
#include "game/Configs/AnalyticsConfig.h"
#include "game/Configs/RemoteConfigDefaults.h"

namespace game::Configs {

// Binds the three configuration assets into the container as instances.
class ConfigsInstaller final : public engine::Installer {
public:
    ConfigsInstaller(std::shared_ptr<RemoteConfigDefaults> remoteConfigDefaults,
                     std::shared_ptr<AdsConfig> adsConfig, std::shared_ptr<AnalyticsConfig> analyticsConfig);

    void InstallBindings(engine::DiContainer& container) override;

private:
    // Shared ownership keeps the objects alive here between construction and binding.
    std::shared_ptr<RemoteConfigDefaults> _remoteConfigDefaults;
    std::shared_ptr<AdsConfig> _adsConfig;
    std::shared_ptr<AnalyticsConfig> _analyticsConfig;
};

}  // namespace game::Configs
