#pragma once

#include <functional>

#include "engine/core/PlayerLoop.h"

namespace engine {

// Frame hooks the render and UI modules register on the current Runtime on demand (when their first
// camera or canvas is enabled), once per Runtime.
class FrameHooks {
public:
    // Render-phase order of the cameras (LoopOrder::Render) and of the screen-space UI after them.
    static constexpr int CAMERAS_ORDER = LoopOrder::Render;
    // Video players draw their frames into their target textures before the cameras.
    static constexpr int VIDEO_ORDER = LoopOrder::Render - 50;
    static constexpr int OVERLAY_ORDER = LoopOrder::Render + 100;

    // Registers `hook` on the current Runtime unless one with the same key is already there.
    // Does nothing without a current Runtime.
    static void EnsureInstalled(const void* key, LoopPhase phase, int order, std::function<void()> hook);

    // The cameras' hook (RenderPipeline::RenderFrame).
    static void EnsureRenderHook();
};

}  // namespace engine
