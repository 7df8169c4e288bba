#pragma once

#include "engine/di/Installer.h"

namespace game::Cat {

// Binds the cat's state machine and its states provider (eager single instances).
class CatStateMachineInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Cat
