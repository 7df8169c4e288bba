/*
 * Settles at compile time whether a build counts as development.
 */
#include "game/Debugger/DebugMenuSettings.h"

namespace game::Debugger {

bool DebugMenuSettings::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace game::Debugger
