#pragma once

#include "engine/di/Installer.h"

namespace game::TutorialSystem {

// Declares TutorialStepCompleted (subscribers optional) and binds TutorialService, made at once, to its
// interface and itself.
class TutorialServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::TutorialSystem
