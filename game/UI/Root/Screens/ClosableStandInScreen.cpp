#include "game/UI/Root/Screens/ClosableStandInScreen.h"

#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void ClosableStandInScreen::Construct(std::shared_ptr<Navigation::Stack::StackNavigator> navigator) {
    _navigator = navigator;
}

void ClosableStandInScreen::HandleCloseClick() {
    std::shared_ptr<Navigation::Stack::StackNavigator> navigator = _navigator.lock();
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
