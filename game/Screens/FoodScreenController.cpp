#include "game/Screens/FoodScreenController.h"

namespace game::Screens {

void FoodScreenController::Initialize() {
    _opened = true;
    Get<FoodSystem::IFoodService>()->IsOpenedScreenCommand().Execute(true);
}

void FoodScreenController::LateDispose() {
    if (!_opened) {
        return;
    }
    _opened = false;
    FoodSystem::IFoodService& food = *Get<FoodSystem::IFoodService>();
    food.CancelEating();
    food.IsOpenedScreenCommand().Execute(false);
}

}  // namespace game::Screens
