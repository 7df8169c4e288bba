/*
 * Turns the screen's exit event into a single switch to the default gameplay state, listening from
 * Initialize until the first exit or LateDispose.
 */
#include "game/Player/GameStateService/InteractionScreenController.h"

#include "game/Player/GameStateService/DefaultGameplayArgs.h"

namespace game::GameStateService {

void InteractionScreenController::Initialize() {
    _exit = Get<UI::Root::Screens::InteractionScreen>()->OnExit().Add(
        this, &InteractionScreenController::HandleExit);
}

// Also runs after HandleExit has removed the same handle, so Remove has to accept one that is no
// longer in the event.
void InteractionScreenController::LateDispose() {
    Get<UI::Root::Screens::InteractionScreen>()->OnExit().Remove(_exit);
}

void InteractionScreenController::HandleExit() {
    // One exit per screen: later presses of close find no handler.
    Get<UI::Root::Screens::InteractionScreen>()->OnExit().Remove(_exit);
    Get<IStateSwitcher>()->SwitchState(GameStateType::DEFAULT,
                                       std::make_shared<DefaultGameplayArgs>(std::string(StaticTypeName())));
}

}  // namespace game::GameStateService
