#pragma once

#include "engine/di/Installer.h"

namespace game::GameStateService {

// Binds the gameplay state machine, made at once, to its interfaces and its own class.
class GameStateMachineInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::GameStateService
