/*
 * Turns a sprite into one textured quad per draw. LocalRect gives the size and pivot offset in
 * object space, and WorldBounds and Draw both carry its corners through the object's transform, so
 * bounds and picture agree. The batch is a member refilled on each draw, not state kept between
 * frames.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/RenderContext.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
    if (!_sprite)
        return Rect();
    const Rect& pixels = _sprite->GetRect();
    const float ppu = _sprite->PixelsPerUnit();
    const Vector2 size(pixels.width / ppu, pixels.height / ppu);
    // A 200x100 pixel rect at 100 pixels per unit with pivot (0.5, 0.5) gives a 2x1 box starting
    // at (-1, -0.5).
    return Rect(-_sprite->Pivot().x * size.x, -_sprite->Pivot().y * size.y, size.x, size.y);
}

Bounds SpriteRenderer::WorldBounds() const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    Bounds bounds(t.TransformPoint(Vector3(r.x, r.y, 0)), Vector3::zero);
    bounds.Encapsulate(t.TransformPoint(Vector3(r.XMax(), r.y, 0)));
    bounds.Encapsulate(t.TransformPoint(Vector3(r.x, r.YMax(), 0)));
    bounds.Encapsulate(t.TransformPoint(Vector3(r.XMax(), r.YMax(), 0)));
    return bounds;
}

void SpriteRenderer::Draw(RenderContext& context, const Camera& /*camera*/) {
    if (!_sprite)
        return;
    const Material& material = *SharedMaterial();
    const Rect r = LocalRect();
    Rect uv = _sprite->UVRect();
    // Flipping starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes 0.75 with
    // width -0.5. The corners stay put, so bounds are unaffected.
    if (_flipX) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (_flipY) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    const Transform& t = GetTransform();
    _batch.Clear();
    _batch.AddQuad(t.TransformPoint(Vector3(r.x, r.y, 0)), t.TransformPoint(Vector3(r.x, r.YMax(), 0)),
                   t.TransformPoint(Vector3(r.XMax(), r.YMax(), 0)),
                   t.TransformPoint(Vector3(r.XMax(), r.y, 0)), uv, _spriteColor * material.GetColor());
    context.DrawTriangles(_batch.Vertices, _batch.Indices, _sprite->GetTexture().get(), material.Blend());
}

void SpriteRenderer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_spriteColor));
    visitor(ENGINE_FIELD(_flipX));
    visitor(ENGINE_FIELD(_flipY));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer);
