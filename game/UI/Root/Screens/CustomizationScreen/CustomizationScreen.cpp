/*
 * Logs that the screen was opened, then lets StackScreen carry out the appearance and deal with
 * onComplete.
 */
#include "game/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"

#include "engine/core/Log.h"

namespace game::UI::Root::Screens {

void CustomizationScreen::OnAppear(const OnComplete& onComplete) {
    engine::Log::Info(OPENED_LOG);
    StackScreen::OnAppear(onComplete);
}

}  // namespace game::UI::Root::Screens
