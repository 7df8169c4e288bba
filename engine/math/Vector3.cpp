/*
 * Implements the 3D operations that need a square root, an angle, a projection or a limit on their
 * input. Divisions by a vector's length or squared length are guarded, so a zero vector gets a
 * defined result instead of NaN. SmoothDamp is the one function that writes to an argument: it
 * reads and updates currentVelocity, which the caller keeps between steps.
 */
#include "engine/math/Vector3.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// The comparison is strict, so a length of exactly this value still normalises to zero.
constexpr float NORMALIZE_EPSILON = 1e-5f;
}

Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    return mag > NORMALIZE_EPSILON ? *this / mag : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).Magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTarget = target;
    // Limits the offset, and clampedTarget then moves closer to match. With maxSpeed 10 and
    // smoothTime 1, a target 100 away is treated as one 10 away.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    // Must use the old velocity, so it precedes the update. From rest at 0 towards 10 on one axis,
    // with smoothTime 1, deltaTime 0.5 and no speed limit, temp is -10, the velocity becomes about
    // 7.37 and the output about 2.63.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    // Comparing squares spares the root for vectors that are short enough.
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / std::sqrt(sqr) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) {
        return zero;
    }
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 * 2 = 3 along x.
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = Dot(planeNormal, planeNormal);
    if (sqr < Mathf::Epsilon) {
        return v;
    }
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the sign of the dot product is used, so the axis length does not matter. Right to up
    // has the cross product (0, 0, 1): positive about forward, negative about back.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// Works per component, so the result can differ from both inputs.
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace engine
