#pragma once

namespace engine {

// Easing curves of tweens. Each maps normalised time t in [0, 1] to progress, with f(0) = 0 and f(1) = 1.
// Back curves overshoot by `overshoot` (default BACK_OVERSHOOT). Flash alternates between the start and the
// end value: `overshoot` is then the number of flashes (rounded, at least 1), the last one ending at the end.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InOutCirc,
    InExpo,
    InOutExpo,
    Flash,
};

inline constexpr float BACK_OVERSHOOT = 1.70158f;

// Progress of `ease` at normalised time t (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t, float overshoot = BACK_OVERSHOOT);

// The ease's name as written in code ("OutQuad"), for logs.
const char* EaseName(Ease ease);

}  // namespace engine
