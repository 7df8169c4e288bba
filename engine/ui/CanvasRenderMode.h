#pragma once

#include "engine/json/EnumNames.h"

namespace engine::ui {

// The screen modes cover the screen in pixels; ScreenSpaceCamera names the camera the canvas belongs to.
// WorldSpace: the canvas's box is placed and sized in the world by its own transform (a root box keeps the
// position, rotation, scale and size it was given) and drawn through its world camera (the main camera when
// none is set), before the screen canvases, hidden by what stands in front.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM_NAMES(CanvasRenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

}  // namespace engine::ui
