/*
 * Appends shapes as indexed triangles, offsetting their indices by the vertices already present so
 * that many shapes can share one mesh.
 */
#include "engine/ui/UiMesh.h"

namespace engine::ui {

void UiMesh::AddQuad(const Rect& p, const Rect& uv, const Color& color) {
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.push_back({{p.XMin(), p.YMin(), 0}, {uv.XMin(), uv.YMin()}, color});
    Vertices.push_back({{p.XMin(), p.YMax(), 0}, {uv.XMin(), uv.YMax()}, color});
    Vertices.push_back({{p.XMax(), p.YMax(), 0}, {uv.XMax(), uv.YMax()}, color});
    Vertices.push_back({{p.XMax(), p.YMin(), 0}, {uv.XMax(), uv.YMin()}, color});
    // With 4 vertices present, base is 4 and the triangles are 4 5 6 and 4 6 7.
    Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddFan(const std::vector<ColorVertex>& points) {
    if (points.size() < 3)
        return;
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), points.begin(), points.end());
    // Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        Indices.insert(Indices.end(), {base, base + i, base + i + 1});
    }
}

}  // namespace engine::ui
