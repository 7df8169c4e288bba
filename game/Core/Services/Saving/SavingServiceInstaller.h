#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Saving {

// Binds SavingService to its interface and itself, made when the container starts.
class SavingServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Saving
