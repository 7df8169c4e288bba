/*
 * Runs the handler before the event's listeners; with no handler set, the event is still raised.
 */
#include "game/Core/Services/AppState/AppQuitEventProvider.h"

namespace game::Core::Services::AppState {

void AppQuitEventProvider::OnApplicationQuit() {
    if (_appQuitHandler) {
        _appQuitHandler();
    }
    _onAppQuit.Raise();
}

}  // namespace game::Core::Services::AppState
