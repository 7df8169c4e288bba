#pragma once

#include "engine/di/Installer.h"

namespace game::RatDetectorService {

// In the game scene's container, so that a rat carried into another location still sets the flag.
class RatDetectorServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::RatDetectorService
