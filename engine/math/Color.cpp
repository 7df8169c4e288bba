/*
 * Converts colours between float channels, packed 32-bit values and hex text. Parsing gathers
 * whole bytes first and hands them to FromRgba32, so text and packed integers share one conversion
 * to floats.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Clamping comes first so the result fits in 8 bits and cannot spill into a neighbouring channel
// when shifted. 0.5 gives 127.5, which rounds to the even 128; NaN passes the clamp and becomes 0.
std::uint32_t ToByte(float channel) {
    return static_cast<std::uint32_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

std::uint32_t Color::ToRgba32() const {
    return ToByte(r) << 24 | ToByte(g) << 16 | ToByte(b) << 8 | ToByte(a);
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so the forms without alpha digits come out opaque.
    std::uint32_t channels[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) {
                return std::nullopt;
            }
            // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 0x88.
            value = d * 17;
        } else {
            const int hi = HexDigit(text[2 * i]);
            const int lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            value = hi * 16 + lo;
        }
        channels[i] = static_cast<std::uint32_t>(value);
    }
    return FromRgba32(channels[0] << 24 | channels[1] << 16 | channels[2] << 8 | channels[3]);
}

}  // namespace engine
