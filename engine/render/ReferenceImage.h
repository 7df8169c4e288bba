#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Image.h"

namespace engine {

// Compares pictures with reference PNGs, for screenshot tests. A missing reference is written from the
// picture (the first run makes it; it is then committed).
class ReferenceImage {
public:
    // "" when `actual` matches the reference: same size, and at most 1% of the pixels differ by more
    // than `tolerance` (0-255) in a channel. Otherwise why not.
    static std::string Compare(const Image& actual, const std::filesystem::path& reference,
                               int tolerance = 24);
    // Reads a PNG; an empty picture when it cannot.
    static Image Load(const std::filesystem::path& file);
};

}  // namespace engine
