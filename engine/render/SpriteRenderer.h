#pragma once

#include <memory>
#include "engine/json/Fields.h"

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {

// A sprite on the object's local xy plane (seen from -z, like the Quad), unlit and alpha blended: its
// rect divided by its pixels per unit is its size, its pivot sits at the object's origin. Tinted by
// GetColor() times the material's colour; without a sprite nothing is drawn.
class SpriteRenderer : public Renderer {
public:
    ENGINE_COMPONENT(SpriteRenderer)

    const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    const Color& GetColor() const noexcept { return _spriteColor; }
    void SetColor(const Color& color) noexcept { _spriteColor = color; }
    bool FlipX() const noexcept { return _flipX; }
    void SetFlipX(bool flip) noexcept { _flipX = flip; }
    bool FlipY() const noexcept { return _flipY; }
    void SetFlipY(bool flip) noexcept { _flipY = flip; }

    // The sprite's box in local space (min corner and size on the xy plane).
    Rect LocalRect() const;

    Bounds WorldBounds() const override;
    bool IsTransparent() const override { return true; }
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(SpriteRenderer);
    std::unique_ptr<Component> NewInstance() const override {
        return std::make_unique<SpriteRenderer>(*this);
    }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    std::shared_ptr<Sprite> _sprite;
    Color _spriteColor{1, 1, 1, 1};
    bool _flipX = false;
    bool _flipY = false;
    detail::UnlitBatch _batch;
};

}  // namespace engine
