/*
 * Implements the float helpers that need more than one expression: rounding, wrapping, angle
 * arithmetic, smoothing and tolerant comparison. Integer conversions round in double and then
 * saturate. The angle functions build on Repeat through DeltaAngle, which picks the shorter way
 * round.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Rounds to nearest, ties to even, independent of the floating-point rounding mode.
double RoundHalfEven(double v) {
    if (!std::isfinite(v)) {
        return v;
    }
    const double lower = std::floor(v);
    const double diff = v - lower;  // exact for any float input
    if (diff < 0.5) {
        return lower;
    }
    if (diff > 0.5) {
        return lower + 1.0;
    }
    // Only exact halves get here. For 2.5 the lower neighbour 2 is even and wins; for 3.5 it is 3,
    // so 4 is returned.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// v is integral or non-finite.
int SaturateToInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // Casting an out-of-range double to int is undefined, so the limits are tested first. They are
    // compared as double because INT_MAX has no exact float form.
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(v);
}

}  // namespace

float Mathf::Round(float f) {
    return static_cast<float>(RoundHalfEven(f));
}

int Mathf::FloorToInt(float f) {
    return SaturateToInt(std::floor(static_cast<double>(f)));
}

int Mathf::CeilToInt(float f) {
    return SaturateToInt(std::ceil(static_cast<double>(f)));
}

int Mathf::RoundToInt(float f) {
    return SaturateToInt(RoundHalfEven(f));
}

float Mathf::Repeat(float t, float length) {
    // Floor rather than truncation makes negative input wrap upwards: -10 with length 360 gives
    // -10 + 360 = 350. The clamp absorbs rounding error at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The target is passed as current + delta so the move follows the shorter way; the result is
    // not wrapped, so 350 towards 20 by 10 gives 360.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The negated test also catches NaN, and it keeps the division by deltaTime below from seeing
    // zero.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The polynomial approximates exp(x), so decay is close to exp(-x) without calling it.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    // Limiting the distance chased is what limits the speed; an infinite maxSpeed leaves it
    // unrestricted.
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

bool Mathf::Approximately(float a, float b) {
    if (a == b) {
        // Equal infinities must return here, since their difference is NaN and would fail the
        // comparison below.
        return true;
    }
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

}  // namespace engine
