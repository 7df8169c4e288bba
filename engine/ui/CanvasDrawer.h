#pragma once

namespace engine::ui {

// Draws the canvases over the screen after the cameras (Render phase, FrameHooks::OVERLAY_ORDER),
// batching neighbouring graphics of the same texture and clip.
class CanvasDrawer {
public:
    static void EnsureInstalled();
    // Lays out and draws every canvas now (nothing without graphics).
    static void DrawAll();
};

}  // namespace engine::ui
