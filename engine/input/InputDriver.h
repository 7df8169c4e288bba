#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// The platform's side of Input: what the backends report, in screen pixels with the origin at the bottom
// left. Buttons: 0 primary (left mouse button, first touch), 1 secondary, 2 middle.
class InputDriver {
public:
    // Starts a frame: forgets what was pressed and released during the previous one.
    static void BeginFrame();

    static void Press(int button, float x, float y);
    static void Move(float x, float y);
    static void Release(int button, float x, float y);

    // A scripted step of the primary pointer.
    static void Apply(const PointerEvent& event);

    // Back to the start: no pointer position, nothing held, multi-touch on.
    static void Reset();
};

}  // namespace engine
