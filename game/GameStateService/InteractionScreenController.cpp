/*
 * Turns the screen's exit event into a switch back to the DEFAULT state. Initialize must run
 * first, since it fills the handle that HandleExit and LateDispose use to unhook.
 */
#include "game/GameStateService/InteractionScreenController.h"

#include "game/GameStateService/DefaultGameplayArgs.h"

namespace game::GameStateService {

InteractionScreenController::InteractionScreenController(
    std::shared_ptr<UI::Root::Screens::InteractionScreen> screen,
    std::shared_ptr<IStateSwitcher> stateSwitcher)
    : _screen(std::move(screen)), _stateSwitcher(std::move(stateSwitcher)) {}

void InteractionScreenController::Initialize() {
    _exit = _screen->OnExit().Add(this, &InteractionScreenController::HandleExit);
}

void InteractionScreenController::LateDispose() {
    // Covers a screen that goes away without an exit; otherwise its event would keep pointing at
    // this controller.
    _screen->OnExit().Remove(_exit);
}

void InteractionScreenController::HandleExit() {
    // One exit per screen: later presses of close find no handler.
    _screen->OnExit().Remove(_exit);
    _stateSwitcher->SwitchState(GameStateType::DEFAULT,
                                std::make_shared<DefaultGameplayArgs>(std::string(StaticTypeName())));
}

}  // namespace game::GameStateService
