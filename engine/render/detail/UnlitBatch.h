#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ColorVertex.h"

namespace engine::detail {

// A point of a strip (line or trail): its centre, full width, tint and texture u.
struct StripPoint {
    Vector3 Position;
    float Width = 0.1f;
    Color Tint{1, 1, 1, 1};
    float U = 0.0f;
};

// Unlit triangles in world space, built on the CPU for one draw call (particles, lines, trails,
// billboards and sprites). Texture coordinates go through the material's scale and offset.
class UnlitBatch {
public:
    std::vector<ColorVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
    bool Empty() const { return Indices.empty(); }

    void SetUvTransform(const Vector2& scale, const Vector2& offset) {
        _uvScale = scale;
        _uvOffset = offset;
    }

    // Corners bottom-left, top-left, top-right, bottom-right; uv.x/y is the bottom-left corner.
    void AddQuad(const Vector3& bottomLeft, const Vector3& topLeft, const Vector3& topRight,
                 const Vector3& bottomRight, const Rect& uv, const Color& tint);
    // A quad around `center` spanned by the half axes.
    void AddQuad(const Vector3& center, const Vector3& halfRight, const Vector3& halfUp, const Rect& uv,
                 const Color& tint) {
        AddQuad(center - halfRight - halfUp, center - halfRight + halfUp, center + halfRight + halfUp,
                center + halfRight - halfUp, uv, tint);
    }
    // A ribbon through the points that turns its face to the viewer: `eye` is the camera position, or
    // with `orthographic` the camera's forward axis. Fewer than two points draw nothing.
    void AddStrip(std::span<const StripPoint> points, const Vector3& eye, bool orthographic);

private:
    Vector2 Uv(float u, float v) const {
        return Vector2(u * _uvScale.x + _uvOffset.x, v * _uvScale.y + _uvOffset.y);
    }

    Vector2 _uvScale = Vector2::one;
    Vector2 _uvOffset = Vector2::zero;
};

}  // namespace engine::detail
