#pragma once

#include "engine/di/Installer.h"

namespace game::TutorialSystem {

// Binds TutorialService to its interface and itself.
class TutorialServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::TutorialSystem
