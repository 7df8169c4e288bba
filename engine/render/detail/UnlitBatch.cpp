/*
 * Appends quads and ribbons to shared vertex and index lists. Each call offsets its indices by the
 * number of vertices already present, so many shapes can be gathered before one draw. Texture
 * coordinates are transformed while vertices are written, so the UV transform must be set first.
 */
#include "engine/render/detail/UnlitBatch.h"

namespace engine::detail {

void UnlitBatch::AddQuad(const Vector3& bottomLeft, const Vector3& topLeft, const Vector3& topRight,
                         const Vector3& bottomRight, const Rect& uv, const Color& tint) {
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.push_back({bottomLeft, Uv(uv.x, uv.y), tint});
    Vertices.push_back({topLeft, Uv(uv.x, uv.y + uv.height), tint});
    Vertices.push_back({topRight, Uv(uv.x + uv.width, uv.y + uv.height), tint});
    Vertices.push_back({bottomRight, Uv(uv.x + uv.width, uv.y), tint});
    // Two triangles share the diagonal from bottom-left to top-right.
    Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UnlitBatch::AddStrip(std::span<const StripPoint> points, const Vector3& eye, bool orthographic) {
    if (points.size() < 2) {
        return;
    }
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    Vector3 side = Vector3::zero;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& p = points[i].Position;
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // corners; an end point stands in for its missing neighbour.
        const Vector3& before = points[i > 0 ? i - 1 : i].Position;
        const Vector3& after = points[i + 1 < points.size() ? i + 1 : i].Position;
        const Vector3 tangent = after - before;
        const Vector3 view = orthographic ? eye : p - eye;
        const Vector3 across = Vector3::Cross(tangent, view);
        // Where the strip runs along the view (or doubles back) keep the previous side.
        if (across.SqrMagnitude() > 1e-12f) {
            side = across.Normalized();
        } else if (side == Vector3::zero) {
            // Reached only while no usable side has been found yet, as when the strip starts along
            // the view.
            side = Vector3::up;
        }
        const Vector3 half = side * (points[i].Width * 0.5f);
        Vertices.push_back({p - half, Uv(points[i].U, 0.0f), points[i].Tint});
        Vertices.push_back({p + half, Uv(points[i].U, 1.0f), points[i].Tint});
    }
    // Point i owns vertices base + 2i and base + 2i + 1, so 3 points give 6 vertices and 2
    // segments of 6 indices.
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        const std::uint32_t a = base + i * 2;
        Indices.insert(Indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine::detail
