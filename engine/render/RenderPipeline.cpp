/*
 * Renders each camera by binding and clearing its target, filtering the active renderers by layer
 * and drawing them in three passes. RenderFrame drives RenderCamera, which can also be called
 * alone. Neither keeps state between calls: the lists are read afresh from Camera::AllCameras and
 * Renderer::Active.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderPipeline::RenderFrame() {
    if (!RenderContext::Available()) {
        return;
    }
    for (Camera* camera : Camera::AllCameras()) {
        // A camera that throws loses the rest of its own picture, while the cameras after it still
        // render.
        try {
            RenderCamera(*camera);
        } catch (const std::exception& e) {
            Log::Exception(e, "Camera");
        }
    }
    // Put the screen back as the target, since the last camera may have left its texture bound.
    RenderContext::BeginTarget(nullptr, 0, 0, Screen::Width(), Screen::Height());
}

void RenderPipeline::RenderCamera(Camera& camera) {
    if (!RenderContext::Available()) {
        return;
    }
    const Rect pixels = camera.PixelRect();
    const int x = static_cast<int>(std::lround(pixels.x));
    const int y = static_cast<int>(std::lround(pixels.y));
    const int w = static_cast<int>(std::lround(pixels.width));
    const int h = static_cast<int>(std::lround(pixels.height));
    // Checked after rounding, so a width of 0.4 counts as 0 and the camera is skipped before its
    // target is bound or cleared.
    if (w <= 0 || h <= 0) {
        return;
    }
    RenderContext::BeginTarget(camera.TargetTexture().get(), x, y, w, h);
    const Color& bg = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            RenderContext::Clear(true, true, bg.r, bg.g, bg.b, bg.a);
            break;
        // Keeps the colours already in the target, so this camera draws over an earlier one's
        // picture.
        case CameraClearFlags::Depth:
            RenderContext::Clear(false, true, 0, 0, 0, 0);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    RenderContext context(camera.WorldToCameraMatrix(), camera.ProjectionMatrix());
    const LayerMask mask = camera.CullingMask();
    std::vector<Renderer*> opaque;
    std::vector<Renderer*> overlay;
    std::vector<std::pair<float, Renderer*>> transparent;
    for (Renderer* renderer : Renderer::Active()) {
        if (!mask.Contains(renderer->GetGameObject().Layer())) {
            continue;
        }
        if (renderer->IsOverlay()) {
            overlay.push_back(renderer);
        } else if (renderer->IsTransparent()) {
            const float depth = context.View().MultiplyPoint3x4(renderer->WorldBounds().center).z;
            transparent.emplace_back(depth, renderer);
        } else {
            opaque.push_back(renderer);
        }
    }
    for (Renderer* renderer : opaque) {
        renderer->Draw(context, camera);
    }
    // Sorting order is compared before distance: order 0 at depth 2 draws ahead of order 1 at
    // depth 9. Within one order the larger depth goes first, and full ties keep the order of
    // Renderer::Active.
    std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        if (a.second->SortingOrder() != b.second->SortingOrder()) {
            return a.second->SortingOrder() < b.second->SortingOrder();
        }
        return a.first > b.first;
    });
    for (auto& [depth, renderer] : transparent) {
        renderer->Draw(context, camera);
    }
    for (Renderer* renderer : overlay) {
        renderer->Draw(context, camera);
    }
}

}  // namespace engine
