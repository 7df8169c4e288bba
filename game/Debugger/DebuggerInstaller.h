#pragma once

#include "engine/di/Installer.h"
#include "game/Debugger/DebugMenuSettings.h"

namespace game::Debugger {

// Binds the settings of who may open the menu, GameDebugger (made eagerly) and the attribution override.
class DebuggerInstaller final : public engine::Installer {
public:
    explicit DebuggerInstaller(DebugMenuSettings settings = {}) : _settings(settings) {}
    void InstallBindings(engine::DiContainer& container) override;

private:
    DebugMenuSettings _settings;
};

}  // namespace game::Debugger
