/*
 * Hands out the interaction's four panels and turns the header's close click into the OnExit
 * event. The click travels from the callback in HeaderSetup through HandleCloseButtonClick to
 * _onExit, whose subscribers do the leaving; the screen doesn't close itself.
 */
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

namespace {

// An unset or vanished transform gives null, so callers of the four getters must test the result.
engine::GameObject* ObjectOf(const engine::Ref<engine::Transform>& transform) {
    engine::Transform* target = transform.Get();
    return target ? &target->GetGameObject() : nullptr;
}

}  // namespace

engine::GameObject* InteractionScreen::PropertyPanel() const {
    return ObjectOf(_propertyPanel);
}
engine::GameObject* InteractionScreen::CartControls() const {
    return ObjectOf(_cartControls);
}
engine::GameObject* InteractionScreen::DummyControl() const {
    return ObjectOf(_dummyControl);
}
engine::GameObject* InteractionScreen::SleepingControls() const {
    return ObjectOf(_sleepingControls);
}

void InteractionScreen::HandleCloseButtonClick() {
    _onExit();
}

std::shared_ptr<UI::Components::HeaderComponent::HeaderSetup> InteractionScreen::HeaderSetup() {
    // The setup is shared and may outlive the screen, so its callback holds a Ref and looks the
    // screen up on each click; once the screen is gone, the click does nothing.
    engine::Ref<InteractionScreen> self(this);
    return std::make_shared<UI::Components::HeaderComponent::HeaderSetup>(true, false, false, true, [self] {
        if (InteractionScreen* screen = self.Get()) {
            screen->HandleCloseButtonClick();
        }
    });
}

void InteractionScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyPanel));
    v(ENGINE_FIELD(_cartControls));
    v(ENGINE_FIELD(_dummyControl));
    v(ENGINE_FIELD(_sleepingControls));
}

ENGINE_REGISTER_COMPONENT(InteractionScreen);

}  // namespace game::UI::Root::Screens
