#pragma once

#include "engine/core/Component.h"

namespace game::Bootstrap {

// Reports a focus loss when the application quits while it still has the focus, as a phone's system
// does when the game leaves the screen, so that everything kept on focus loss is kept on quit too
// (closing the window, the end of a --frames run). Made before any other component, so that its quit
// callback runs first.
class FocusLossOnQuit final : public engine::Component {
    ENGINE_COMPONENT(FocusLossOnQuit)

public:
    void OnApplicationQuit() override;
};

}  // namespace game::Bootstrap
