/*
 * Holds the current button and raises ButtonSet only on a change, after storing it, so handlers
 * already see the new button.
 */
#include "game/Hud/TutorialSystem/TutorialButtonTarget.h"

namespace game::TutorialSystem {

void TutorialButtonTarget::SetButton(engine::ui::Button& button) {
    if (_button.Get() == &button) {
        return;
    }
    _button = &button;
    _buttonSet.Raise(button);
}

void TutorialButtonTarget::ClearButton(const engine::ui::Button& button) {
    if (_button.Get() == &button) {
        _button = nullptr;
    }
}

}  // namespace game::TutorialSystem
