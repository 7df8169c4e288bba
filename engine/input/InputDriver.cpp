#include "engine/input/InputDriver.h"

#include "engine/input/InputState.h"

namespace engine {

namespace {

void SetPosition(float x, float y) {
    InputState::Current().X = x;
    InputState::Current().Y = y;
}

}  // namespace

void InputDriver::BeginFrame() {
    for (InputState::Button& button : InputState::Current().Buttons) {
        button.Pressed = false;
        button.Released = false;
        button.HeldAtFrameStart = button.Held;
    }
}

void InputDriver::Press(int button, float x, float y) {
    SetPosition(x, y);
    if (!InputState::Valid(button)) {
        return;
    }
    InputState::Button& state = InputState::Current().Buttons[button];
    if (!state.Held) {
        state.Held = true;
        state.Pressed = true;
    }
}

void InputDriver::Move(float x, float y) {
    SetPosition(x, y);
}

void InputDriver::Release(int button, float x, float y) {
    SetPosition(x, y);
    if (!InputState::Valid(button)) {
        return;
    }
    InputState::Button& state = InputState::Current().Buttons[button];
    if (state.Held) {
        state.Held = false;
        state.Released = true;
    }
}

void InputDriver::Apply(const PointerEvent& event) {
    switch (event.Type) {
        case PointerEventType::Down:
            Press(0, event.X, event.Y);
            break;
        case PointerEventType::Move:
            Move(event.X, event.Y);
            break;
        case PointerEventType::Up:
            Release(0, event.X, event.Y);
            break;
    }
}

void InputDriver::Reset() {
    InputState::Current() = InputState{};
}

}  // namespace engine
