/*
 * Declares the installer that binds the cat's outline flag service.
 */
#pragma once

#include "engine/di/Installer.h"

namespace game::CatFinderService {

class CatFinderServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::CatFinderService
