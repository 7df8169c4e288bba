#pragma once

#include "engine/core/TypeName.h"

namespace game::Debugger {

// Who may open the debug menu besides the remote flag "enable_debug": a development build, or a run
// started with --debug-menu. A release build without the option never opens it, whatever the flag says.
struct DebugMenuSettings {
    ENGINE_TYPE_NAME(DebugMenuSettings)
    // True in builds made without NDEBUG.
    static bool IsDevelopmentBuild();

    bool DevelopmentBuild = IsDevelopmentBuild();
    // --debug-menu.
    bool DebugMenuOption = false;

    bool AllowsMenu() const { return DevelopmentBuild || DebugMenuOption; }
};

}  // namespace game::Debugger
