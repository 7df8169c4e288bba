#pragma once

#include "engine/di/Installer.h"

namespace game::Weapons {

// Binds the weapon kinds (WeaponsConfig) and the weapon service to its interfaces and itself.
class WeaponsInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Weapons
