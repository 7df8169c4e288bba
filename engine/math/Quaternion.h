#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the engine's left-handed, y-up space. A positive angle about an axis turns
// clockwise seen from the tip of the axis (so 90 degrees about up turns forward into right).
//
// Euler angles are in degrees and mean: rotate about world z, then world x, then world y
// (q = qy * qx * qz). Read-back is canonical: every angle in [0, 360) with x in [0, 90] or
// [270, 360), so Euler(120, 0, 0).EulerAngles() is (60, 180, 180). At x = 90 or 270 (gimbal lock)
// the read-back puts the whole turn about the vertical into y and returns z = 0.
//
// A default-constructed quaternion is the identity. Equality is approximate: two quaternions are
// equal when their dot product exceeds 1 - 1e-6 (q and -q, the same rotation, compare unequal).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Canonical Euler angles in degrees, see above.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
    // Unit quaternion; identity when the norm is (nearly) zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
    // Angle in degrees in [0, 360] and unit axis; identity gives angle 0 and axis (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Rotation by angle degrees about axis; identity when the axis is (nearly) zero.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotation whose local z points along forward and whose local y lies in the plane of forward
    // and up, as close to up as possible. A zero forward gives the identity. When up is zero or
    // parallel to forward, the result is the shortest-arc rotation from world forward to forward
    // (FromToRotation(Vector3::forward, forward)); looking straight up, the local up then points
    // back, looking straight down it points forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest-arc rotation turning the direction of from into the direction of to; identity
    // when either is zero. Opposite directions give a half turn about the part of world up
    // perpendicular to from (world right when from is vertical).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees in [0, 180] between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Normalised linear interpolation along the shorter way; t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Spherical interpolation along the shorter way; t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, without overshooting.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }
};

// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v by q (q is expected to be a unit quaternion).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}
constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) {
    return a = a * b;
}
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
