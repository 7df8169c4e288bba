/*
 * Converts between quaternions and Euler angles, axis-angle pairs and look directions, and
 * interpolates between rotations. Most of the work runs in double precision through glm and is
 * rounded to float on the way out, so that very tight thresholds near parallel and opposite
 * directions stay meaningful. LookRotation falls back to the shortest-arc helper that
 * FromToRotation uses, Lerp and Slerp clamp t and forward to their unclamped forms, and
 * RotateTowards combines Angle with SlerpUnclamped.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr double DEG2RAD = 3.14159265358979323846 / 180.0;
constexpr double RAD2DEG = 180.0 / 3.14159265358979323846;
// Below this cosine of the pitch the Euler read-back treats the rotation as gimbal-locked.
constexpr double GIMBAL_COS = 5e-4;

glm::dquat ToGlm(const Quaternion& q) {
    // The glm constructor takes w first, while Quaternion lists it last.
    return glm::dquat(q.w, q.x, q.y, q.z);
}

Quaternion FromGlm(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

// Angle in degrees wrapped into [0, 360), without a negative zero.
float WrapDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0) {
        a += 360.0;
    }
    // Rounding to float can reach the excluded bound: -1e-7 becomes 359.9999999 and then 360.0f,
    // so the check has to follow the cast.
    float f = static_cast<float>(a);
    if (f >= 360.0f) {
        f = 0.0f;
    }
    // Adding positive zero turns the -0 that fmod yields for an input such as -360 into +0.
    return f + 0.0f;
}

// Quaternion of the rotation whose columns are the unit axes right, up and forward.
glm::dquat FromBasis(const glm::dvec3& right, const glm::dvec3& up, const glm::dvec3& forward) {
    const glm::dmat3 m(right, up, forward);
    return glm::normalize(glm::quat_cast(m));
}

glm::dvec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Half turn about an axis perpendicular to the unit vector from: the part of world up
// perpendicular to from, or world right when from is vertical.
glm::dquat HalfTurnAbout(const glm::dvec3& from) {
    glm::dvec3 axis = glm::dvec3(0, 1, 0) - from * from.y;
    // For a vertical from the projection cancels out, and normalising it would divide by zero.
    if (glm::dot(axis, axis) < 1e-12) {
        axis = glm::dvec3(1, 0, 0) - from * from.x;
    }
    axis = glm::normalize(axis);
    // w is the cosine of half of 180 degrees, hence 0.
    return glm::dquat(0.0, axis.x, axis.y, axis.z);
}

glm::dquat FromTo(const glm::dvec3& from, const glm::dvec3& to) {
    const double d = glm::dot(from, to);
    if (d >= 1.0 - 1e-12) {
        return glm::dquat(1, 0, 0, 0);
    }
    if (d <= -1.0 + 1e-9) {
        return HalfTurnAbout(from);
    }
    const glm::dvec3 c = glm::cross(from, to);
    // For unit inputs, 1 + d and the length of c stand in the ratio of cosine to sine of the half
    // angle, so normalising replaces any trigonometry. A quarter turn has d = 0 and gives w = 1 /
    // sqrt(2), the cosine of 45 degrees. Near d = -1 all four terms vanish, which is why half
    // turns leave earlier.
    return glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z));
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const double hx = x * DEG2RAD * 0.5;
    const double hy = y * DEG2RAD * 0.5;
    const double hz = z * DEG2RAD * 0.5;
    const glm::dquat qx(std::cos(hx), std::sin(hx), 0, 0);
    const glm::dquat qy(std::cos(hy), 0, std::sin(hy), 0);
    const glm::dquat qz(std::cos(hz), 0, 0, std::sin(hz));
    return FromGlm(qy * qx * qz);
}

Vector3 Quaternion::EulerAngles() const {
    glm::dquat q = ToGlm(*this);
    const double len = glm::length(q);
    // Written as a negation so that a NaN length takes this exit as well.
    if (!(len > 0.0)) {
        return Vector3::zero;
    }
    q /= len;
    const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
    const double m02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double m10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double m12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double m20 = 2.0 * (q.x * q.z - q.w * q.y);
    const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // cosX is not negative, so x lands in [-90, 90] before wrapping. A pitch of 120 thus reads as
    // 60, with y and z each shifted by 180.
    const double ex = std::atan2(-m12, cosX);
    double ey;
    double ez;
    if (cosX > GIMBAL_COS) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Here m10 and m11 are both close to zero and hold no usable z. With z taken as 0, -m20 is
        // the sine of y and m00 its cosine.
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * RAD2DEG), WrapDegrees(ey * RAD2DEG), WrapDegrees(ez * RAD2DEG)};
}

Quaternion Quaternion::Normalized() const {
    const glm::dquat q = ToGlm(*this);
    const double len = glm::length(q);
    if (!(len > 1e-20)) {
        return identity;
    }
    return FromGlm(q / len);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    glm::dquat q = ToGlm(Normalized());
    // Rounding can push w slightly past 1, where acos returns NaN.
    const double w = std::clamp(q.w, -1.0, 1.0);
    angle = static_cast<float>(2.0 * std::acos(w) * RAD2DEG);
    const double s = std::sqrt(std::max(0.0, 1.0 - w * w));
    // At 0 or 360 degrees the sine vanishes and the axis is undefined, so a fixed one is reported.
    if (s < 1e-9) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3{static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    glm::dvec3 a = ToGlm(axis);
    const double len = glm::length(a);
    if (!(len > 1e-5)) {
        return identity;
    }
    a /= len;
    const double half = angle * DEG2RAD * 0.5;
    const double s = std::sin(half);
    return FromGlm(glm::dquat(std::cos(half), a.x * s, a.y * s, a.z * s));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    // f has unit length only to float precision, so it is normalised again in double.
    const glm::dvec3 z = glm::normalize(ToGlm(f));
    const glm::dvec3 u = ToGlm(up);
    const double upLen = glm::length(u);
    // Up cross forward gives the local right axis. A zero up leaves x at zero and so shares the
    // fallback for a parallel up.
    glm::dvec3 x = upLen > 1e-5 ? glm::cross(u / upLen, z) : glm::dvec3(0.0);
    const double xLen = glm::length(x);
    if (!(xLen > 1e-5)) {
        return FromGlm(FromTo(glm::dvec3(0, 0, 1), z));
    }
    x /= xLen;
    const glm::dvec3 y = glm::cross(z, x);
    return FromGlm(FromBasis(x, y, z));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.Normalized();
    const Vector3 t = to.Normalized();
    if (f == Vector3::zero || t == Vector3::zero) {
        return identity;
    }
    return FromGlm(FromTo(glm::normalize(ToGlm(f)), glm::normalize(ToGlm(t))));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float normSq = Dot(q, q);
    if (!(normSq > 0.0f)) {
        return identity;
    }
    // Dividing by the squared norm also inverts non-unit input: (0, 0, 0, 2) gives w = 0.5.
    return {-q.x / normSq, -q.y / normSq, -q.z / normSq, q.w / normSq};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as one rotation. The cutoff below reports turns
    // under about 0.16 degrees as exactly 0.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping b when the dot product is negative picks the shorter of the two arcs.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return Quaternion{a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    glm::dquat qa = glm::normalize(ToGlm(a.Normalized()));
    glm::dquat qb = glm::normalize(ToGlm(b.Normalized()));
    double d = glm::dot(qa, qb);
    if (d < 0.0) {
        qb = -qb;
        d = -d;
    }
    // sinTheta would be close to zero here and the weights would lose precision. The already
    // flipped qb is passed on.
    if (d > 1.0 - 1e-9) {
        return LerpUnclamped(a, FromGlm(qb), t);
    }
    const double theta = std::acos(std::min(d, 1.0));
    const double sinTheta = std::sin(theta);
    // theta is half the turn between the rotations. For 90 degrees and t = 0.25 it is 45, giving
    // weights of about 0.786 and 0.276.
    const double wa = std::sin((1.0 - t) * theta) / sinTheta;
    const double wb = std::sin(t * theta) / sinTheta;
    return FromGlm(glm::normalize(qa * wa + qb * wb));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Also keeps the division below away from zero.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
