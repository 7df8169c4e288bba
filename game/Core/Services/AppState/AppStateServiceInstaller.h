#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::AppState {

// Declares AppQuitSignal, AppNetworkStatusChangeSignal and AppPauseSignal and binds AppStateService to
// its interfaces and itself.
class AppStateServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::AppState
