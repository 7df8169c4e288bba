/*
 * Turns a tween's normalised time into eased progress and gives each curve a name for logs.
 * EvaluateEase settles both ends of the range first, so the formulas in its switch run only for t
 * strictly between 0 and 1. The curves are written out in place, except the bounce and the
 * flashes, which have helpers. No state is kept, so a result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Four parabolas of equal curvature meet at height 1, at t = 1/d, 2/d and 2.5/d, so the curve has
// no jumps. At t = 0.5 the second one applies: t becomes 0.5 - 0.54545 = -0.04545 and the result
// is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Triangle wave between 0 and 1 made of 2 * flashes - 1 linear strokes: up, down, ..., up.
float Flash(float t, float flashes) {
    // An amount of 1.70158 rounds to 2 flashes and so 3 strokes; zero or less still gives one
    // stroke. The stroke count is odd, which makes the last stroke rise to 1.
    const int count = std::max(1, static_cast<int>(std::lround(flashes)));
    const int strokes = 2 * count - 1;
    const float x = t * static_cast<float>(strokes);
    // The clamp keeps an x that rounds up to the stroke count in the last stroke, where f is then
    // 1. With 3 strokes, t = 0.5 gives x = 1.5, stroke 1 and f = 0.5, halfway down.
    const int stroke = std::min(strokes - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(stroke);
    return stroke % 2 == 0 ? f : 1.0f - f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // The two early returns make both ends exact: InExpo's formula alone would give 2^-10, about
    // 0.001, at t = 0.
    if (!(t > 0.0f))
        return 0.0f;  // also NaN
    if (t >= 1.0f)
        return 1.0f;
    const float s = overshoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f)
                return 4.0f * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InOutQuart: {
            if (t < 0.5f)
                return 8.0f * t * t * t * t;
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InBack:
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is a Back curve at half size with a larger overshoot. At t = 0.5 the
            // second branch has u = -1 and gives 0.5 whatever s is, so the halves meet.
            const float s2 = s * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f)
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            u -= 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutCirc: {
            const float u = 2.0f * t;
            if (u < 1.0f)
                return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
            const float v = u - 2.0f;
            // The max keeps a rounding error below zero from turning the root into NaN.
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - v * v)) + 1.0f);
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::InOutExpo:
            if (t < 0.5f)
                return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::Flash:
            return Flash(t, s);
    }
    return t;
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. An
// ease added to the enum needs a case here and in EvaluateEase, or it logs as "?" and plays
// linearly.
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InExpo:
            return "InExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::Flash:
            return "Flash";
    }
    return "?";
}

}  // namespace engine
