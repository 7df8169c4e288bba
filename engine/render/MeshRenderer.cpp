/*
 * Places an object's mesh in the world for rendering: both methods look up the MeshFilter at each
 * call, so a changed mesh or transform needs no update here. Without a filter or mesh, drawing
 * does nothing and the bounds fall back to those of Renderer.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderContext.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) {
        return Renderer::WorldBounds();
    }
    const Bounds local = filter->SharedMesh()->GetBounds();
    const Transform& t = GetTransform();
    Vector3 min = Vector3::positiveInfinity;
    Vector3 max = Vector3::negativeInfinity;
    // Each bit of i picks max or min on one axis: 5 is max x, min y, max z. All eight corners
    // count, since rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? local.Max().x : local.Min().x, i & 2 ? local.Max().y : local.Min().y,
                             i & 4 ? local.Max().z : local.Min().z);
        const Vector3 world = t.TransformPoint(corner);
        min = Vector3::Min(min, world);
        max = Vector3::Max(max, world);
    }
    Bounds bounds;
    bounds.SetMinMax(min, max);
    return bounds;
}

void MeshRenderer::Draw(RenderContext& context, const Camera& /*camera*/) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->SharedMesh()) {
        return;
    }
    context.DrawMesh(*filter->SharedMesh(), GetTransform().LocalToWorldMatrix(), *SharedMaterial());
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshRenderer);
