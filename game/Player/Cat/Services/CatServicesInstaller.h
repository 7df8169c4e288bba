#pragma once

#include "engine/di/Installer.h"

namespace game::Cat {

// Binds the cat's services in the game scene's container, each to its interfaces and itself.
class CatServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Cat
