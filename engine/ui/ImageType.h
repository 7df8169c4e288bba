#pragma once

#include "engine/json/EnumNames.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
ENGINE_ENUM_NAMES(ImageType, Simple, Filled);

// Filled images: which part shows for a fill amount below 1. Origins: Horizontal 0 left, 1 right;
// Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner;
// Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

}  // namespace engine::ui
