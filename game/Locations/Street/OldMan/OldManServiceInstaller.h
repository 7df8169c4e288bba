#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Street::OldMan {

// Binds OldManService to IOldManService and itself (the ladder takes the class), one instance.
class OldManServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Street::OldMan
