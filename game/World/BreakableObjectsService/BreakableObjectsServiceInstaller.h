/*
 * Declares the installer that binds the usage counter of the breakable objects.
 */
#pragma once

#include "engine/di/Installer.h"

namespace game::BreakableObjectsService {

class BreakableObjectsServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::BreakableObjectsService
