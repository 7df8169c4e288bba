#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "game/UI/NavigatorsID/NavigatorsID.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::UI::Root::Screens {

// A stand-in game screen with only a close button, which pops the screen when it is the current one of
// the game screen stack, so that the buttons opening it never trap the player.
class ClosableStandInScreen
    : public engine::Uses<engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
      public Navigation::Stack::StackScreen {
public:
    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

    void HandleCloseClick();

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(ClosableStandInScreen);

private:
    engine::Ref<engine::ui::Button> _closeButton;
};

}  // namespace game::UI::Root::Screens
