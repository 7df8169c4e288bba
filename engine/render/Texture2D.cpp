/*
 * Keeps pixels in one byte array, one or four bytes each, and converts between those bytes and
 * float colours. Decoded images replace the array as a whole, while SetPixel edits it in place.
 * Only LoadImage raises the version by itself; after SetPixel the caller must call Apply for the
 * change to be uploaded.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 gives 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Alpha8 ? 1 : 4;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _format(format) {
    _data.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) *
                     static_cast<size_t>(BytesPerPixel(format)),
                 0);
}

std::shared_ptr<Texture2D> Texture2D::FromBytes(std::span<const std::uint8_t> bytes) {
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture() {
    // Built on the first call and shared from then on, so a change to it shows in every user.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(1, 1);
        t->SetPixel(0, 0, Color(1, 1, 1, 1));
        t->SetName("White");
        return t;
    }();
    return white;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    // The decoder takes its length as an int, so longer input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The decoder otherwise returns the top row first; the flip puts the bottom row at index 0, as
    // this class stores it.
    stbi_set_flip_vertically_on_load_thread(1);
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    // Members change only once decoding has succeeded, which leaves the old picture whole on
    // failure.
    _width = w;
    _height = h;
    _format = TextureFormat::RGBA32;
    _data.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    Touch();
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color(0, 0, 0, 0);
    }
    // Row-major index: x 1, y 2 in a texture 4 wide is pixel 9, at byte 36 in RGBA32.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
    if (_format == TextureFormat::Alpha8) {
        return Color(1, 1, 1, _data[i] / 255.0f);
    }
    const std::uint8_t* p = &_data[i * 4];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
    if (_format == TextureFormat::Alpha8) {
        _data[i] = ToByte(color.a);
        return;
    }
    std::uint8_t* p = &_data[i * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

}  // namespace engine
