#include "engine/platform/Image.h"

#include <stdexcept>
#include <string>

#include <stb_image_write.h>

namespace engine {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    if (width < 0 || height < 0 ||
        _rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        throw std::invalid_argument("Image: pixel data does not match " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
}

std::uint32_t Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        throw std::out_of_range("Image::PixelAt outside the picture");
    }
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return (std::uint32_t{_rgba[i]} << 24) | (std::uint32_t{_rgba[i + 1]} << 16) |
           (std::uint32_t{_rgba[i + 2]} << 8) | std::uint32_t{_rgba[i + 3]};
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (_width == 0 || _height == 0) {
        throw std::runtime_error("cannot write an empty picture to " + file.string());
    }
    if (stbi_write_png(file.c_str(), _width, _height, 4, _rgba.data(), _width * 4) == 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace engine
