#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::RemoteConfig {

// Binds RemoteConfigService to its interface and itself.
class RemoteConfigServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::RemoteConfig
