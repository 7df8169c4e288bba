#pragma once

namespace engine {

class Camera;

// Draws the frame: every enabled camera in ascending depth into its target, each the renderers whose
// layer its culling mask holds (opaque first, then transparent ones back to front, then overlays such
// as outlines). Nothing is drawn when the platform has no graphics. Registered in the Render phase when
// the first camera is enabled.
class RenderPipeline {
public:
    static void RenderFrame();
    static void RenderCamera(Camera& camera);
};

}  // namespace engine
