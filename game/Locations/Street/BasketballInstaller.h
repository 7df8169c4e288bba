#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Street {

// Binds the state the hoop's balls and place share, once, to its interface and itself.
class BasketballInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Street
