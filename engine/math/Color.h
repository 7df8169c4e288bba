/*
 * Defines a four-channel float colour with its named constants, blending, packing and per-channel
 * arithmetic. The operators and LerpUnclamped do not clamp, so results may leave [0, 1] until
 * ToRgba32 limits them. Equality goes through Vector4, so it shares that type's tolerance.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/Vector4.h"

namespace engine {

// A linear RGBA colour with float channels, normally in [0, 1]. Equality is approximate like
// Vector4's.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // A default colour has alpha 0, while the constructor below gives alpha 1 when only three
    // channels are passed.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // These are only declared here because Color is still incomplete inside its own body; the
    // constexpr definitions follow the struct.
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color white;
    static const Color black;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // There is no range check: an index other than 0, 1 or 2 selects alpha.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t is clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    // A t outside [0, 1] extrapolates: going from 0 to 0.5 with t = 2 gives 1.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    // 0xRRGGBBAA.
    static constexpr Color FromRgba32(std::uint32_t rgba) {
        // Dividing by 255 rather than 256 maps 0xFF to exactly 1; 0x80 becomes 128 / 255, about
        // 0.502.
        return {static_cast<float>((rgba >> 24) & 0xFFu) / 255.0f,
                static_cast<float>((rgba >> 16) & 0xFFu) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFFu) / 255.0f, static_cast<float>(rgba & 0xFFu) / 255.0f};
    }
    // 0xRRGGBBAA; channels are clamped to [0, 1] and rounded.
    std::uint32_t ToRgba32() const;
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing on any other text.
    static std::optional<Color> FromHex(std::string_view text);
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Alpha is scaled too, so halving opaque red gives (0.5, 0, 0, 0.5). Use WithAlpha afterwards to
// keep the opacity.
constexpr Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, const Color& c) {
    return c * s;
}
constexpr Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
constexpr bool operator==(const Color& x, const Color& y) {
    return x.ToVector4() == y.ToVector4();
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
// Green is 235 / 255 and blue is 4 / 255, so this packs to 0xFFEB04FF.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
// 0.5 has no exact byte: it packs to 128 and unpacks as about 0.502.
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
