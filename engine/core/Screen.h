#pragma once

#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Screen metrics in pixels, set by the platform (process wide). Origin at the bottom left.
// Defaults: 1080 x 1920, 160 dpi, safe area the whole screen, portrait.
class Screen {
public:
    static int Width() noexcept;
    static int Height() noexcept;
    static float Dpi() noexcept;
    // Display density relative to 160 dpi.
    static float ScaledDensity() noexcept { return Dpi() / 160.0f; }
    // The part of the screen not covered by notches or system bars.
    static Rect SafeArea() noexcept;
    static ScreenOrientation Orientation() noexcept;

    // Platform side. SetSize also resets the safe area to the whole screen.
    static void SetSize(int width, int height) noexcept;
    static void SetDpi(float dpi) noexcept;
    static void SetSafeArea(const Rect& area) noexcept;
    static void SetOrientation(ScreenOrientation orientation) noexcept;
};

}  // namespace engine
