#pragma once

#include "engine/di/Installer.h"

namespace game::Bootstrap {

// Declares the start-up signals and binds BootstrapService, made when the container starts.
class BootstrapServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Bootstrap
