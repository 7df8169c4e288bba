#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// An 8-bit RGBA picture, rows from top to bottom.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _rgba; }

    // The pixel at column x, row y counted from the top, as 0xRRGGBBAA.
    std::uint32_t PixelAt(int x, int y) const;

    // Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _rgba;
};

}  // namespace engine
