#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace vendors::device {

// The Android display metrics.
struct DisplayMetrics {
    ENGINE_TYPE_NAME(DisplayMetrics)
    float density = 2.625f;  // densityDpi / 160
    int densityDpi = 420;
    int heightPixels = 2340;
    int widthPixels = 1080;
    float scaledDensity = 2.625f;  // density times the font scale
    float xdpi = 420;
    float ydpi = 420;

    ENGINE_FIELDS(DisplayMetrics);
};

}  // namespace vendors::device
