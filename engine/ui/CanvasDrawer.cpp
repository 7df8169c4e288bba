/*
 * Draws the UI once per frame from a render hook: it lays out the canvases, draws world ones
 * through their cameras, then screen ones in pixel coordinates. Neighbouring graphics with the
 * same texture and clip are gathered into one mesh and drawn together. The batch and the scratch
 * mesh are reused across canvases, but each canvas ends with a flush, so no geometry is carried
 * into another context.
 */
#include "engine/ui/CanvasDrawer.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/FrameHooks.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {

namespace {

// Texture and clip hold for the whole gathered mesh, so it must be flushed before either changes.
// A flush empties the mesh but keeps both.
struct Batch {
    UiMesh Mesh;
    const Texture* CurrentTexture = nullptr;
    std::optional<Rect> Clip;
};

void Flush(RenderContext& context, Batch& batch, bool depthTest) {
    if (batch.Mesh.Indices.empty())
        return;
    if (batch.Clip) {
        const Rect& c = *batch.Clip;
        context.SetClip(static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                        static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height)));
    }
    context.DrawTriangles(batch.Mesh.Vertices, batch.Mesh.Indices, batch.CurrentTexture, BlendMode::Alpha,
                          depthTest);
    // Cleared right after the draw, so that the clip does not cut later batches that have none.
    if (batch.Clip)
        context.ClearClip();
    batch.Mesh.Clear();
}

}  // namespace

void CanvasDrawer::EnsureInstalled() {
    // Only the address counts: it is the same on each call and so identifies this hook, however
    // many canvases are enabled.
    static const int key = 0;
    FrameHooks::EnsureInstalled(&key, LoopPhase::Render, FrameHooks::OVERLAY_ORDER, [] { DrawAll(); });
}

namespace {

// Draws the graphics of one canvas into `batch` through `context`, then flushes.
void DrawCanvas(RenderContext& context, Batch& batch, UiMesh& local, const Canvas& canvas, bool depthTest) {
    for (Graphic* graphic : canvas.DrawnGraphics()) {
        // Caught for each graphic, so one that throws is logged and the others are still drawn.
        // The mesh is built in `local` first, so a failed PopulateMesh adds nothing to the batch.
        try {
            const GameObject& go = graphic->GetGameObject();
            const float alpha = CanvasGroup::AlphaOf(go);
            const Color tint = graphic->TintColor();
            // Leaving before the texture and clip checks keeps an invisible graphic from splitting
            // a batch.
            if (alpha <= 0.0f)
                continue;
            const std::optional<Rect> clip = RectMask2D::ClipOf(go);
            const Texture* texture = graphic->MainTexture();
            // Equal means both without a clip or both with the same rectangle. Comparing presence
            // first makes it valid to read the batch's clip.
            const bool sameClip =
                clip.has_value() == batch.Clip.has_value() &&
                (!clip || (clip->x == batch.Clip->x && clip->y == batch.Clip->y &&
                           clip->width == batch.Clip->width && clip->height == batch.Clip->height));
            if (texture != batch.CurrentTexture || !sameClip) {
                Flush(context, batch, depthTest);
                batch.CurrentTexture = texture;
                batch.Clip = clip;
            }
            local.Clear();
            graphic->PopulateMesh(local);
            const Matrix4x4 m = graphic->GetTransform().LocalToWorldMatrix();
            // A graphic's indices count from zero, so they are shifted past the vertices already
            // gathered: after 4 vertices, 0, 1, 2 become 4, 5, 6.
            const auto base = static_cast<std::uint32_t>(batch.Mesh.Vertices.size());
            // Works on a copy and moves it into world space here, so graphics with different
            // transforms can share one draw.
            for (ColorVertex v : local.Vertices) {
                v.Position = m.MultiplyPoint3x4(v.Position);
                v.Tint = v.Tint * tint;
                v.Tint.a *= alpha;
                batch.Mesh.Vertices.push_back(v);
            }
            for (std::uint32_t i : local.Indices)
                batch.Mesh.Indices.push_back(base + i);
        } catch (const std::exception& e) {
            Log::Exception(e, graphic->GetTypeName());
        }
    }
    Flush(context, batch, depthTest);
}

}  // namespace

void CanvasDrawer::DrawAll() {
    // Comes before the check for a render context, so layout stays current even when nothing can
    // be drawn.
    Canvas::RefreshAll();
    if (!RenderContext::Available())
        return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    RenderContext::BeginTarget(nullptr, 0, 0, width, height);
    const std::vector<Canvas*> canvases = Canvas::SortedCanvases();
    Batch batch;
    UiMesh local;
    // World canvases first, through their cameras, so that the screen's canvases lie over them.
    for (const Canvas* canvas : canvases) {
        if (canvas->RenderMode() != CanvasRenderMode::WorldSpace)
            continue;
        // Without a camera of its own the canvas uses the main one; if that is missing or inactive
        // too, it is skipped for this frame.
        const Camera* camera = canvas->WorldCamera() ? canvas->WorldCamera() : Camera::Main();
        if (camera == nullptr || !camera->IsActiveAndEnabled())
            continue;
        RenderContext world(camera->WorldToCameraMatrix(), camera->ProjectionMatrix());
        DrawCanvas(world, batch, local, *canvas, true);
    }
    // One unit is one pixel with the origin at the bottom left, matching the world corners that
    // the root boxes produce.
    RenderContext context(Matrix4x4::identity, Matrix4x4::Ortho(0, static_cast<float>(width), 0,
                                                                static_cast<float>(height), -10000, 10000));
    // Walks the same sorted list again, so sorting orders are compared only within each of the two
    // passes. These canvases are drawn without a depth test, so their order alone decides what is
    // in front.
    for (const Canvas* canvas : canvases) {
        if (canvas->RenderMode() != CanvasRenderMode::WorldSpace)
            DrawCanvas(context, batch, local, *canvas, false);
    }
}

}  // namespace engine::ui
