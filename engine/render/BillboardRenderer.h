#pragma once

#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {

// A rectangle of Size() world units (times the object's scale) centred on the object, always turned
// to face the camera that draws it, unlit, with the material's colour and main texture.
class BillboardRenderer : public Renderer {
public:
    ENGINE_COMPONENT(BillboardRenderer)

    const Vector2& Size() const noexcept { return _size; }
    void SetSize(const Vector2& size) noexcept { _size = size; }

    Bounds WorldBounds() const override;
    bool IsTransparent() const override { return true; }
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(BillboardRenderer);
    std::unique_ptr<Component> NewInstance() const override {
        return std::make_unique<BillboardRenderer>(*this);
    }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    Vector2 WorldSize() const;

    Vector2 _size = Vector2::one;
    detail::UnlitBatch _batch;
};

}  // namespace engine
