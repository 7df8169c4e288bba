#pragma once

#include "game/UI/Root/Screens/ClosableStandInScreen.h"

namespace game::UI::Root::Screens {

// The wardrobe of the game screen stack. Stand-in until the customisation screen exists: an empty
// screen with a close button.
class CustomizationScreen final : public ClosableStandInScreen {
    ENGINE_COMPONENT(CustomizationScreen)

public:
    static constexpr const char* OPENED_LOG = "CustomizationScreen: opened (stand-in, no wardrobe yet)";

    void OnAppear(const OnComplete& onComplete) override;
};

}  // namespace game::UI::Root::Screens
