#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer as the game reads it: mouse buttons, with the first touch driving button 0.
// Positions are in screen pixels with the origin at the bottom left; before any pointer was seen the
// position is negative infinity on both axes.
class Input {
public:
    // Pressed during this frame.
    static bool GetMouseButtonDown(int button);
    // Released during this frame.
    static bool GetMouseButtonUp(int button);
    // Held at the end of the polled events of this frame.
    static bool GetMouseButton(int button);

    static Vector2 MousePosition();

    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
