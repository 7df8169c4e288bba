/*
 * Switches the screen's object on and off as it gains or loses the top of the stack, unless
 * ManualActivation leaves that to other code.
 */
#include "game/UI/Root/Screens/MainScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace game::UI::Root::Screens {

void MainScreen::OnBecameActive(const OnComplete& onComplete) {
    if (!ManualActivation) {
        GetGameObject().SetActive(true);
    }
    ManualActivation = false;
    StackScreen::OnBecameActive(onComplete);
}

// The flag is read but not cleared here, so setting it before the screen is covered also skips the
// next showing.
void MainScreen::OnBecameInactive(const OnComplete& onComplete) {
    if (!ManualActivation) {
        GetGameObject().SetActive(false);
    }
    StackScreen::OnBecameInactive(onComplete);
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::MainScreen);
