/*
 * Normalises the requested format: any positive depth becomes 24 bits, so 16 gives 24.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _depthBits(depthBits > 0 ? 24 : 0) {
    SetWrapMode(TextureWrapMode::Clamp);
}

}  // namespace engine
