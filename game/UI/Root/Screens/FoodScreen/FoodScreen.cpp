/*
 * Logs the opening of the screen before StackScreen runs the appearance with the caller's
 * onComplete.
 */
#include "game/UI/Root/Screens/FoodScreen/FoodScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"

namespace game::UI::Root::Screens {

void FoodScreen::OnAppear(const OnComplete& onComplete) {
    engine::Log::Info(OPENED_LOG);
    StackScreen::OnAppear(onComplete);
}

}  // namespace game::UI::Root::Screens

// RegisterUiComponents has no entry for this screen, so its registration rests on this line.
ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::FoodScreen);
