#pragma once

#include "engine/di/Installer.h"

namespace game::CameraRelated::Services {

// Binds the game scene's camera services.
class CameraServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::CameraRelated::Services
