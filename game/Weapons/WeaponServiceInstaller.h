#pragma once

#include "engine/di/Installer.h"

namespace game::Weapons {

// Binds the weapon stand-in (WeaponService) to its interface and itself.
class WeaponServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Weapons
