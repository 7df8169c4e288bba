#include "engine/input/Input.h"

#include "engine/input/InputState.h"

namespace engine {

InputState& InputState::Current() {
    static InputState state;
    return state;
}

bool Input::GetMouseButtonDown(int button) {
    return InputState::Valid(button) && InputState::Current().Buttons[button].Pressed;
}

bool Input::GetMouseButtonUp(int button) {
    return InputState::Valid(button) && InputState::Current().Buttons[button].Released;
}

bool Input::GetMouseButton(int button) {
    return InputState::Valid(button) && InputState::Current().Buttons[button].Held;
}

Vector2 Input::MousePosition() {
    return {InputState::Current().X, InputState::Current().Y};
}

bool Input::MultiTouchEnabled() {
    return InputState::Current().MultiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    InputState::Current().MultiTouch = enabled;
}

}  // namespace engine
