#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {
class Camera;
class Material;
class RenderContext;
}  // namespace engine

namespace engine::detail {

// Gives the points (positions set) widths, tints and u from the start to the end values, stretched by
// length, and draws them as one ribbon facing the camera with the material.
void DrawStrip(RenderContext& context, const Camera& camera, const Material& material,
               std::vector<StripPoint>& points, UnlitBatch& batch, float startWidth, float endWidth,
               const Color& startColor, const Color& endColor);

}  // namespace engine::detail
