#pragma once

#include "engine/di/Installer.h"

namespace game::CatInteractionService {

// Binds the cat interaction service (made on first use) to its interfaces and its own class.
class CatInteractionInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::CatInteractionService
