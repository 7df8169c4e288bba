#pragma once

#include "engine/json/EnumNames.h"

namespace engine::ui {

// Both modes cover the screen in pixels; ScreenSpaceCamera names the camera the canvas belongs to.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
ENGINE_ENUM_NAMES(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera);

}  // namespace engine::ui
