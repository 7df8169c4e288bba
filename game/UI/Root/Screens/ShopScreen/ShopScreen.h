#pragma once

#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The tabbed shop screen of the game screen stack. Stand-in until the game screens exist: an empty
// screen; its controller will open on the shop service's OpeningTab.
class ShopScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(ShopScreen)
};

}  // namespace game::UI::Root::Screens
