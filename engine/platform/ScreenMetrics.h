#pragma once

namespace engine {

// The drawable area in pixels; the safe area is in pixels with the origin at the bottom left.
struct ScreenMetrics {
    int Width = 0;
    int Height = 0;
    float Dpi = 0.0f;
    float SafeX = 0.0f;
    float SafeY = 0.0f;
    float SafeWidth = 0.0f;
    float SafeHeight = 0.0f;

    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

}  // namespace engine
