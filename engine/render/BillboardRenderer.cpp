/*
 * Draws a quad that faces the camera, built from the object's position, its scaled size and the
 * camera's right and up axes. The batch is refilled on each Draw because the corners change with
 * the camera, while the bounds depend on the object alone.
 */
#include "engine/render/BillboardRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"

namespace engine {

Vector2 BillboardRenderer::WorldSize() const {
    // Mirrored objects have negative scale; the absolute value keeps sides positive, so width 1 at
    // scale -2 gives 2.
    const Vector3 scale = GetTransform().LossyScale();
    return Vector2(_size.x * std::fabs(scale.x), _size.y * std::fabs(scale.y));
}

Bounds BillboardRenderer::WorldBounds() const {
    const Vector2 size = WorldSize();
    const float extent = std::max(size.x, size.y);
    return Bounds(GetTransform().Position(), Vector3(extent, extent, extent));
}

void BillboardRenderer::Draw(RenderContext& context, const Camera& camera) {
    const Material& material = *SharedMaterial();
    const Transform& eye = camera.GetTransform();
    const Vector2 size = WorldSize();
    _batch.Clear();
    _batch.SetUvTransform(material.MainTextureScale(), material.MainTextureOffset());
    // The axes are half sides, since the quad extends both ways from its centre.
    _batch.AddQuad(GetTransform().Position(), eye.Right() * (size.x * 0.5f), eye.Up() * (size.y * 0.5f),
                   Rect(0, 0, 1, 1), material.GetColor());
    context.DrawTriangles(_batch.Vertices, _batch.Indices, material.MainTexture().get(), material.Blend());
}

void BillboardRenderer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_size));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::BillboardRenderer);
