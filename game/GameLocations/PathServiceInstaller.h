#pragma once

#include "engine/di/Installer.h"

namespace game::GameLocations {

// Binds the path stand-in (PathService) to its interface and itself in the game scene's container.
class PathServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::GameLocations
