/*
 * Names the nine places on the screen where a banner can be created.
 */
#pragma once

namespace vendors::ads {

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

}  // namespace vendors::ads
