#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time with the slopes arriving at (inTangent) and
// leaving (outTangent) the key. An infinite tangent makes the curve step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

}  // namespace engine
