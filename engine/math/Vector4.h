/*
 * Provides a small four-component float vector whose arithmetic operators are usable at compile
 * time. The compound operators build on the binary ones, and Magnitude, Normalized and the
 * comparison rest on SqrMagnitude. Static functions such as Dot and Lerp take their inputs by
 * const reference and return a new value, while the member Normalize and the compound operators
 * change the vector in place.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// A 4D vector (homogeneous points, matrix rows and columns). Equality is approximate like Vector3's.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 0.
    explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Only declared here: the type is incomplete inside its own body, so the constexpr definitions
    // follow after the operators.
    static const Vector4 zero;
    static const Vector4 one;

    // Any index other than 0, 1 or 2 selects w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Drops w.
    constexpr Vector3 XYZ() const { return {x, y, z}; }
    // w counts like the rest, so (0, 0, 0, 1) has length 1.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector of the same direction, or zero when the magnitude is at most 1e-5.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static Vector4 Normalize(const Vector4& v) { return v.Normalized(); }
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    // t is clamped to [0, 1].
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // A t outside [0, 1] extrapolates: from 2 to 6 with t = 1.5 gives 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
constexpr Vector4 operator*(const Vector4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
constexpr Vector4 operator*(float s, const Vector4& v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
// s is not tested for zero here; Normalized checks the magnitude before it divides.
constexpr Vector4 operator/(const Vector4& v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
constexpr Vector4& operator+=(Vector4& a, const Vector4& b) {
    return a = a + b;
}
constexpr Vector4& operator-=(Vector4& a, const Vector4& b) {
    return a = a - b;
}
constexpr Vector4& operator*=(Vector4& a, float s) {
    return a = a * s;
}
constexpr Vector4& operator/=(Vector4& a, float s) {
    return a = a / s;
}
// Approximate: squared distance below 1e-10. Identical vectors are equal even when infinite.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The exact test comes first because infinity minus infinity is NaN, which is never below the
    // limit.
    return (a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w) || (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    // A vector with a NaN component is therefore unequal even to itself.
    return !(a == b);
}

// inline lets several sources include the header and still share one definition.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
