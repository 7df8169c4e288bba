#pragma once

#include "engine/render/Texture.h"

namespace engine {

// A texture cameras draw into (colour plus an optional depth buffer of DepthBits, 0, 16 or 24).
// Its pixels live on the GPU only; without graphics nothing is drawn into it.
class RenderTexture final : public Texture {
public:
    // Sizes below 1 count as 1.
    RenderTexture(int width, int height, int depthBits = 24);

    int Width() const noexcept override { return _width; }
    int Height() const noexcept override { return _height; }
    int DepthBits() const noexcept { return _depthBits; }

private:
    int _width;
    int _height;
    int _depthBits;
};

}  // namespace engine
