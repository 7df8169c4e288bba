/*
 * Turns a list of positions into a camera-facing ribbon and draws it in one call. A first pass
 * measures the distance along the points, a second turns it into each point's width, tint and u,
 * and the caller's batch then builds the triangles for the context. The batch is cleared each
 * time, so it can be reused.
 */
#include "engine/render/detail/DrawStrip.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"

namespace engine::detail {

void DrawStrip(RenderContext& context, const Camera& camera, const Material& material,
               std::vector<StripPoint>& points, UnlitBatch& batch, float startWidth, float endWidth,
               const Color& startColor, const Color& endColor) {
    if (points.size() < 2)
        return;
    float total = 0.0f;
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Vector3::Distance(points[i - 1].Position, points[i].Position);
        along[i] = total;
    }
    const Color tint = material.GetColor();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Points at distances 0, 1 and 4 get f = 0, 0.25 and 1. If all points coincide the length
        // is 0, so the index is used instead of dividing by zero.
        const float f =
            total > 0.0f ? along[i] / total : static_cast<float>(i) / static_cast<float>(points.size() - 1);
        points[i].Width = startWidth + (endWidth - startWidth) * f;
        points[i].Tint = Color::LerpUnclamped(startColor, endColor, f) * tint;
        points[i].U = f;
    }
    const Transform& eye = camera.GetTransform();
    batch.Clear();
    // Must precede AddStrip, which applies the transform as it writes each vertex.
    batch.SetUvTransform(material.MainTextureScale(), material.MainTextureOffset());
    batch.AddStrip(points, camera.Orthographic() ? eye.Forward() : eye.Position(), camera.Orthographic());
    context.DrawTriangles(batch.Vertices, batch.Indices, material.MainTexture().get(), material.Blend());
}

}  // namespace engine::detail
