#pragma once

#include "engine/di/Installer.h"

namespace game::Core::EntryPoint {

// Binds AppEntryPoint to its interfaces and itself, made when the container starts.
class AppEntryPointInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::EntryPoint
