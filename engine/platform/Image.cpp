/*
 * Holds pixels whose byte count is checked once at construction, so that later reads can index
 * them without checking it again. Saving encodes the whole PNG in memory before the file is
 * opened, so a failed encoding leaves an existing file as it was. The bytes are then written with
 * plain system calls, and failures become exceptions that carry the system's message.
 */
#include "engine/platform/Image.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

namespace engine {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
    // Negative sizes are tested first, because the casts below would turn them into huge values. A
    // 2x2 picture needs 2 * 2 * 4 = 16 bytes.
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
    // Four bytes per pixel: in a picture 2 wide, column 0 of row 1 starts at (1 * 2 + 0) * 4 = 8.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return (std::uint32_t{_rgba[i]} << 24) | (std::uint32_t{_rgba[i + 1]} << 16) |
           (std::uint32_t{_rgba[i + 2]} << 8) | std::uint32_t{_rgba[i + 3]};
}

void Image::SavePng(const std::filesystem::path& file) const {
    if (_width == 0 || _height == 0) {
        throw std::runtime_error("cannot write an empty picture to " + file.string());
    }
    std::string png;
    // Appends instead of assigning, so the encoder may hand over its output in several pieces.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, _width, _height, 4, _rgba.data(), _width * 4) == 0) {
        throw std::runtime_error("cannot encode the picture for " + file.string());
    }
    // Every write and the close are checked: a full disk or a failing device is an error, not a picture.
    const auto fail = [&file](const char* what) {
        throw std::runtime_error("cannot " + std::string(what) + " " + file.string() + ": " +
                                 std::strerror(errno));
    };
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail("open");
    }
    for (std::size_t written = 0; written < png.size();) {
        const ssize_t n = ::write(fd, png.data() + written, png.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk. The value is
            // saved because close may overwrite it.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = error;
            fail("write");
        }
        // A write may take only part of the data; the next round goes on from there.
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        fail("write");
    }
}

}  // namespace engine
