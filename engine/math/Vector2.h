/*
 * Defines the 2D vector value type with its arithmetic, constants and geometric helpers. Simple
 * component arithmetic is constexpr and lives here, while the longer operations are only declared.
 * Several names exist both as a member and as a static taking the vector as an argument, and the
 * two forms give the same result except for Normalize, where the member changes its object and the
 * static returns a new vector. Angles are in degrees.
 */
#pragma once

#include <cmath>
#include <limits>

namespace engine {

// A forward declaration is enough for the converting constructor, whose inline body sits in
// Vector3.h. Including that header here would be circular, since it includes this one; code that
// converts a Vector3 must include Vector3.h.
struct Vector3;

// A 2D vector of single-precision components. Equality is approximate: two vectors are equal
// when the squared magnitude of their difference is below 1e-10 (a distance of 1e-5).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z.
    explicit Vector2(const Vector3& v);

    // Only declared here because Vector2 is still incomplete inside its own body; the constexpr
    // definitions follow the operators.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;
    static const Vector2 positiveInfinity;
    static const Vector2 negativeInfinity;

    // Index 0 selects x and every other value selects y, with no range check.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector of the same direction, or zero when the magnitude is at most 1e-5.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    static Vector2 Normalize(const Vector2& v) { return v.Normalized(); }
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static float SqrMagnitude(const Vector2& v) { return v.SqrMagnitude(); }
    static float Magnitude(const Vector2& v) { return v.Magnitude(); }
    // t is clamped to [0, 1].
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // A t outside [0, 1] extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Lands exactly on target once it is within maxDistanceDelta. A negative delta moves away,
    // unless current already equals target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    // Critically damped approach; deltaTime <= 0 leaves current and velocity unchanged.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Shortens v to maxLength and keeps its direction; a vector already within a non-negative
    // limit comes back unchanged.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The normal must have unit length. Direction (1, -1) with normal (0, 1) gives f = 2 and the
    // result (1, 1); a normal of (0, 2) would give (1, 7).
    static constexpr Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& v) {
    return {-v.x, -v.y};
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
// Multiplies component by component, like Scale; the scalar product is Dot.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
// A zero divisor is not checked and yields infinities or NaN, so callers test the length first, as
// Normalized does.
constexpr Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2& operator+=(Vector2& a, const Vector2& b) {
    return a = a + b;
}
constexpr Vector2& operator-=(Vector2& a, const Vector2& b) {
    return a = a - b;
}
constexpr Vector2& operator*=(Vector2& a, float s) {
    return a = a * s;
}
constexpr Vector2& operator/=(Vector2& a, float s) {
    return a = a / s;
}
// Approximate: squared distance below 1e-10. Identical vectors are equal even when infinite.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // The exact comparison comes first because infinity minus infinity is NaN, which would fail
    // the distance test. The tolerance makes equality non-transitive: (0, 0) equals (0.9e-5, 0),
    // and that equals (1.8e-5, 0), yet the first and last differ. It therefore cannot serve as a
    // key comparison for hashing.
    return (a.x == b.x && a.y == b.y) || (a - b).SqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

// Being inline, each constant has one definition shared by all sources that include the header,
// and constexpr fixes its value at compile time.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

}  // namespace engine
