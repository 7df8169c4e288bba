#pragma once

#include "engine/math/Rect.h"

namespace vendors::ads {

// Where a banner sits: the point of the screen its own matching point is pinned to (fractions, origin
// bottom left: (0.5, 1) is the top centre) and its size in pixels; a full-width banner spans the screen.
struct BannerFrame {
    float AnchorX = 0.5f;
    float AnchorY = 1.0f;
    bool FullWidth = false;
    float Width = 0;
    float Height = 0;

    // The banner's rectangle in screen pixels with the origin at the top left, as the SDK reports it.
    engine::Rect ScreenRect(float screenWidth, float screenHeight) const {
        const float width = FullWidth ? screenWidth : Width;
        return engine::Rect((screenWidth - width) * AnchorX, (screenHeight - Height) * (1.0f - AnchorY),
                            width, Height);
    }
};

}  // namespace vendors::ads
