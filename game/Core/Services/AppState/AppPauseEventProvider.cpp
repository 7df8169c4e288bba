/*
 * Passes the engine's pause report to the handler, or drops it when none is set.
 */
#include "game/Core/Services/AppState/AppPauseEventProvider.h"

namespace game::Core::Services::AppState {

void AppPauseEventProvider::OnApplicationPause(bool paused) {
    if (_appPauseHandler) {
        _appPauseHandler(paused);
    }
}

}  // namespace game::Core::Services::AppState
