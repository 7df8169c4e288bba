#pragma once

#include <array>
#include <cstddef>

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer as the game reads it: mouse buttons, with the first touch driving button 0.
// A press and a release of one button may both fall into one frame (a touchpad tap): MouseButtonEdges gives
// them in the order they happened. Positions are in screen pixels with the origin at the bottom left; before
// any pointer was seen the position is negative infinity on both axes.
enum class ButtonEdge { Press, Release };

struct ButtonEdges {
    std::array<ButtonEdge, 3> Edges{};
    std::size_t Count = 0;

    const ButtonEdge* begin() const { return Edges.data(); }
    const ButtonEdge* end() const { return Edges.data() + Count; }
};

class Input {
public:
    // Pressed during this frame.
    static bool GetMouseButtonDown(int button);
    // Released during this frame.
    static bool GetMouseButtonUp(int button);
    // Held at the end of the polled events of this frame.
    static bool GetMouseButton(int button);

    // This frame's presses and releases of the button in the order they happened. More than three changes
    // in one frame read as at most three that start and end as the button did (press-release-press-release
    // reads as press-release).
    static ButtonEdges MouseButtonEdges(int button);

    static Vector2 MousePosition();

    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace engine
