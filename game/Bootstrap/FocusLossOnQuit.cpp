#include "game/Bootstrap/FocusLossOnQuit.h"

#include "engine/core/Application.h"

namespace game::Bootstrap {

void FocusLossOnQuit::OnApplicationQuit() {
    if (engine::Application::IsFocused()) {
        engine::Application::NotifyFocus(false);
    }
}

}  // namespace game::Bootstrap
