/*
 * Gives a screen a close button that takes it off the game screen stack. Start and OnDestroy add
 * and remove the same handler, so a subclass overriding either must still call the one here.
 */
#include "game/UI/Root/Screens/ClosableStandInScreen.h"

#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void ClosableStandInScreen::HandleCloseClick() {
    const std::shared_ptr<Navigation::Stack::StackNavigator>& navigator = Get<GameNavigator>();
    // Pop takes no screen argument, so without this check a click on a covered screen would remove
    // the one above it.
    if (navigator && navigator->Current() == this) {
        navigator->Pop();
    }
}

void ClosableStandInScreen::Start() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Add(this, &ClosableStandInScreen::HandleCloseClick);
    }
}

void ClosableStandInScreen::OnDestroy() {
    if (engine::ui::Button* button = _closeButton.Get()) {
        button->OnClick().Remove(this, &ClosableStandInScreen::HandleCloseClick);
    }
}

void ClosableStandInScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_closeButton));
}

}  // namespace game::UI::Root::Screens
