#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::AppSession {

// Binds AppSessionService to its interface and itself.
class AppSessionServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::AppSession
