#pragma once

#include "engine/di/Installer.h"

namespace game::GameStateService {

// Binds the interaction zone collector, made at once, to its interfaces and its own class.
class IInteractionZoneCollectorInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::GameStateService
