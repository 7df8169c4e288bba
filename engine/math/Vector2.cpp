/*
 * Implements the 2D operations that need a square root, an angle or a limit on their input. The
 * functions keep no state between calls; SmoothDamp carries its motion in the caller's
 * currentVelocity, so the same variable has to be passed on every step of one movement. Lerp and
 * SignedAngle are thin layers over LerpUnclamped and Angle.
 */
#include "engine/math/Vector2.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float NORMALIZE_EPSILON = 1e-5f;
}

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > NORMALIZE_EPSILON ? *this / mag : zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

// From (0, 0) towards (3, 4) the squared distance is 25: a step of 5 returns target itself, a step
// of 2 gives (0.6, 0.8) * 2 = (1.2, 1.6).
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.SqrMagnitude();
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would make a step of -5 look like one that reaches the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN also returns early; deltaTime is a divisor further down.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 originalTarget = target;
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector2 clampedTarget = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        // Output is assigned first, so the difference below is zero and the movement stops at the
        // target.
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / std::sqrt(sqr) * maxLength;
    }
    return v;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the turning direction: (1, 0) to (0, 1) yields 1, the reverse
    // yields -1.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace engine
