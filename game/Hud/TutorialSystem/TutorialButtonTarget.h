#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game::TutorialSystem {

// The button a tutorial step points at. The step is bound when the game scene starts, the screen with the
// button comes later: the screen's button puts itself here (BathPropertyTutorialButton), and the step
// waits for it.
class TutorialButtonTarget final {
public:
    engine::ui::Button* Button() const { return _button.Get(); }
    // Raised with each new button.
    engine::Event<engine::ui::Button&>& ButtonSet() { return _buttonSet; }

    void SetButton(engine::ui::Button& button);
    // Forgets `button` if it is the one held.
    void ClearButton(const engine::ui::Button& button);

private:
    engine::Ref<engine::ui::Button> _button;
    engine::Event<engine::ui::Button&> _buttonSet;
};

}  // namespace game::TutorialSystem
