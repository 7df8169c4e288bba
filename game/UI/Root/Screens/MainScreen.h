#pragma once

#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The main game screen. Stand-in until the game screens exist: an empty screen.
class MainScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(MainScreen)
};

}  // namespace game::UI::Root::Screens
