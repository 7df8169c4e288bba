#pragma once

#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// An empty stack screen.
class BootstrapScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(BootstrapScreen)
};

}  // namespace game::UI::Root::Screens
