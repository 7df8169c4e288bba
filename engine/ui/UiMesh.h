#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/ColorVertex.h"

namespace engine::ui {

// Triangles a graphic makes in its own rect space.
struct UiMesh {
    std::vector<ColorVertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
    // An axis-aligned quad with texture coordinates from `uv`.
    void AddQuad(const Rect& position, const Rect& uv, const Color& color);
    // A triangle fan around the first point.
    void AddFan(const std::vector<ColorVertex>& points);
};

}  // namespace engine::ui
