#pragma once

#include "game/UI/Root/Screens/ClosableStandInScreen.h"

namespace game::UI::Root::Screens {

// The tabbed shop screen of the game screen stack. Stand-in until the game screens exist: an empty
// screen with a close button that logs its opening; its controller will open on the shop service's
// OpeningTab.
class ShopScreen final : public ClosableStandInScreen {
    ENGINE_COMPONENT(ShopScreen)

public:
    static constexpr const char* OPENED_LOG = "ShopScreen: opened (stand-in, no shop yet)";

    void OnAppear(const OnComplete& onComplete) override;
};

}  // namespace game::UI::Root::Screens
