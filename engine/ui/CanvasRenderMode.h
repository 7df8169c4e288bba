#pragma once

namespace engine::ui {

// Both modes cover the screen in pixels; ScreenSpaceCamera names the camera the canvas belongs to.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

}  // namespace engine::ui
