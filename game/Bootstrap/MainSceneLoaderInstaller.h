#pragma once

#include "engine/di/Installer.h"

namespace game::Bootstrap {

// Binds MainScreenLoader in the game scene's container (made when that container starts).
class MainSceneLoaderInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Bootstrap
