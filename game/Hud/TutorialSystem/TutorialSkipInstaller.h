#pragma once

#include "engine/di/Installer.h"

namespace game::TutorialSystem {

// Binds TutorialSkip, made at once.
class TutorialSkipInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::TutorialSystem
