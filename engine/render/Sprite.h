#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

// A part of a texture (rect in pixels, origin bottom left) with a pivot (fraction of the rect).
class Sprite {
public:
    // A null texture stands for a white one of the rect's size.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f),
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    const Rect& GetRect() const noexcept { return _rect; }
    const Vector2& Pivot() const noexcept { return _pivot; }
    float PixelsPerUnit() const noexcept { return _pixelsPerUnit; }
    // The rect in texture coordinates (0..1).
    Rect UVRect() const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
};

}  // namespace engine
