/*
 * Builds sprites from a texture, a pixel rect and a pivot, and turns the rect into texture
 * coordinates by dividing by the texture's size.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Keeps the scale above zero because SpriteRenderer::LocalRect divides by it; zero, negative
    // and NaN values become 100.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

Rect Sprite::UVRect() const {
    if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0) {
        return Rect(0, 0, 1, 1);
    }
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    return Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

}  // namespace engine
