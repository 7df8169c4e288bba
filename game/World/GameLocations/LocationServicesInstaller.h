#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/Installer.h"

namespace game::GameLocations {

// The game scene's location services, each a single instance bound to its interfaces and itself, in
// this order: the border config, LocationService, PathService, SavePositionService,
// DirectionLightService, LightSwitcherService, then BathroomLocationServicesInstaller.
class LocationServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

// The bathroom's state services: FireAlarmStateService, WindowStateService.
class BathroomLocationServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::GameLocations
