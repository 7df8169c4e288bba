/*
 * Turns a quit into a focus loss, but only while focused, so a loss already reported is not
 * repeated.
 */
#include "game/Bootstrap/FocusLossOnQuit.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"

namespace game::Bootstrap {

void FocusLossOnQuit::OnApplicationQuit() {
    if (engine::Application::IsFocused()) {
        engine::Application::NotifyFocus(false);
    }
}

}  // namespace game::Bootstrap

ENGINE_REGISTER_COMPONENT(game::Bootstrap::FocusLossOnQuit);
