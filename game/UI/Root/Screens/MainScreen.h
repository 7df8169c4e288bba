#pragma once

#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// The main game screen. Stand-in until the game screens exist: an empty screen that hides its object
// while another screen covers it and shows it again when it is on top. While ManualActivation is set it
// leaves its object as it is; becoming active clears the flag.
class MainScreen final : public Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(MainScreen)

public:
    bool ManualActivation = false;

    void OnBecameActive(const OnComplete& onComplete) override;
    void OnBecameInactive(const OnComplete& onComplete) override;
};

}  // namespace game::UI::Root::Screens
