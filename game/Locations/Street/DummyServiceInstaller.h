/*
 * Declares the installer that adds the dummy's pose service to a container.
 */
#pragma once

#include "engine/di/Installer.h"

namespace game::Locations::Street {

class DummyServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Locations::Street
