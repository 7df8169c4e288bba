#pragma once

#include "engine/di/Installer.h"

namespace game::GameLocations {

// Binds LocationService and the fire-alarm stand-in to their interfaces and themselves, started with the
// game scene's container.
class LocationServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::GameLocations
