#include "game/Screens/FoodScreenController.h"

#include "engine/core/Application.h"

namespace game::Screens {

void FoodScreenController::Initialize() {
    _opened = true;
    Get<FoodSystem::IFoodService>()->IsOpenedScreenCommand().Execute(true);
}

void FoodScreenController::LateDispose() {
    // The game ends: the scene goes with the screen, and nobody is to get up from the table.
    if (!_opened || engine::Application::IsQuitting()) {
        return;
    }
    _opened = false;
    FoodSystem::IFoodService& food = *Get<FoodSystem::IFoodService>();
    food.CancelEating();
    food.IsOpenedScreenCommand().Execute(false);
}

}  // namespace game::Screens
