#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Street::OldMan {

// Binds OldManService to its interfaces and itself.
class OldManServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Street::OldMan
