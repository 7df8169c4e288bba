#pragma once

#include <array>
#include <limits>

namespace engine {

// The pointer state shared by Input (read side) and InputDriver (platform side).
struct InputState {
    static constexpr int BUTTONS = 3;
    static constexpr float NO_POSITION = -std::numeric_limits<float>::infinity();

    struct Button {
        bool Held = false;
        bool Pressed = false;
        bool Released = false;
        // Held when the frame began (before this frame's events).
        bool HeldAtFrameStart = false;
    };

    std::array<Button, BUTTONS> Buttons{};
    float X = NO_POSITION;
    float Y = NO_POSITION;
    bool MultiTouch = true;

    static InputState& Current();
    static bool Valid(int button) { return button >= 0 && button < BUTTONS; }
};

}  // namespace engine
