#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"

namespace engine {

// A picture in memory, rows from the bottom up, uploaded when first drawn after Apply().
class Texture2D final : public Texture {
public:
    // Negative sizes count as 0. Pixels start transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    // A texture from PNG or JPEG bytes; nullptr when they cannot be decoded.
    static std::shared_ptr<Texture2D> FromBytes(std::span<const std::uint8_t> bytes);
    // A 1x1 white texture shared by untextured draws.
    static const std::shared_ptr<Texture2D>& WhiteTexture();

    int Width() const noexcept override { return _width; }
    int Height() const noexcept override { return _height; }
    TextureFormat Format() const noexcept { return _format; }

    // Replaces size and pixels with the decoded bytes; false (texture unchanged) when they cannot be
    // decoded.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // Out-of-range coordinates are ignored on write and read as clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Bytes per pixel: 4 (RGBA32) or 1 (Alpha8), rows from the bottom.
    std::vector<std::uint8_t>& RawData() noexcept { return _data; }
    const std::vector<std::uint8_t>& RawData() const noexcept { return _data; }

    // Marks the pixels changed so that the next draw uploads them.
    void Apply() { Touch(); }

private:
    int _width;
    int _height;
    TextureFormat _format;
    std::vector<std::uint8_t> _data;
};

}  // namespace engine
