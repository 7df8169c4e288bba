#pragma once

#include "engine/di/Installer.h"

namespace game::InterestZones {

// Binds the cat positioning service.
class InterestZoneServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::InterestZones
