#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Assets {

// Binds AssetsService to its interface and itself.
class AssetsServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Assets
