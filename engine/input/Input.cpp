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

ButtonEdges Input::MouseButtonEdges(int button) {
    ButtonEdges edges;
    if (!InputState::Valid(button)) {
        return edges;
    }
    const InputState::Button& state = InputState::Current().Buttons[button];
    const auto add = [&edges](ButtonEdge edge) { edges.Edges[edges.Count++] = edge; };
    if (state.Pressed && state.Released) {
        // Held at the start: the first change was a release; otherwise a press.
        const ButtonEdge first = state.HeldAtFrameStart ? ButtonEdge::Release : ButtonEdge::Press;
        const ButtonEdge second = state.HeldAtFrameStart ? ButtonEdge::Press : ButtonEdge::Release;
        add(first);
        add(second);
        // Ending in the other state than it began in takes a third change.
        if (state.Held != state.HeldAtFrameStart) {
            add(first);
        }
    } else if (state.Pressed) {
        add(ButtonEdge::Press);
    } else if (state.Released) {
        add(ButtonEdge::Release);
    }
    return edges;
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
