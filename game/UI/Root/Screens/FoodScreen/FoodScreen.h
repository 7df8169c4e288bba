#pragma once

#include "game/UI/Root/Screens/ClosableStandInScreen.h"

namespace game::UI::Root::Screens {

// The food screen of the game screen stack, pushed by the food court. Stand-in until the food shop
// exists: a screen with a close button only; its controller tells the food service it is open.
class FoodScreen final : public ClosableStandInScreen {
    ENGINE_COMPONENT(FoodScreen)

public:
    static constexpr const char* OPENED_LOG = "FoodScreen: opened (stand-in, no food shop yet)";

    void OnAppear(const OnComplete& onComplete) override;
};

}  // namespace game::UI::Root::Screens
