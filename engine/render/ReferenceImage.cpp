/*
 * Decodes reference pictures to 8-bit RGBA and counts the pixels that differ from a given picture.
 * Compare gets the reference through Load, checks the sizes first, then walks both pixel arrays in
 * step and saves the actual picture beside the reference when too many differ.
 */
#include "engine/render/ReferenceImage.h"

#include <cstdlib>
#include <vector>

#include <stb_image.h>

namespace engine {

Image ReferenceImage::Load(const std::filesystem::path& file) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Keeps the top row first; the setting holds for this thread only.
    stbi_set_flip_vertically_on_load_thread(0);
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return Image();
    }
    std::vector<std::uint8_t> data(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return Image(w, h, std::move(data));
}

std::string ReferenceImage::Compare(const Image& actual, const std::filesystem::path& reference,
                                    int tolerance) {
    if (!std::filesystem::exists(reference)) {
        actual.SavePng(reference);
        return "";
    }
    const Image expected = Load(reference);
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) +
               " differs from " + reference.string() + " (" + std::to_string(expected.Width()) + "x" +
               std::to_string(expected.Height()) + ")";
    }
    const auto& a = actual.Pixels();
    const auto& e = expected.Pixels();
    size_t bad = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        // Alpha is left out. One channel over the tolerance ends the check, so a pixel counts
        // once.
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(int{a[i + c]} - int{e[i + c]}) > tolerance) {
                ++bad;
                break;
            }
        }
    }
    const size_t total = a.size() / 4;
    // Integer form of the 1% limit: of 10000 pixels, 100 bad ones pass and 101 fail.
    if (bad * 100 > total) {
        // shot.png gives shot.actual.png, so the reference is not overwritten.
        const auto failed = std::filesystem::path(reference).replace_extension(".actual.png");
        actual.SavePng(failed);
        return std::to_string(bad) + " of " + std::to_string(total) + " pixels differ from " +
               reference.string() + " (this run: " + failed.string() + ")";
    }
    return "";
}

}  // namespace engine
