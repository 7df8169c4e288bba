#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Market::SecurityCamera {

// The broken-camera registry, one per container (the game scene's, so that it outlives a location switch).
class SecurityCameraServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Market::SecurityCamera
