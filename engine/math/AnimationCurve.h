#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A curve through keys sorted by time. Between two keys it is the cubic Hermite spline of their
// values and tangents (the left key's outTangent, the right key's inTangent, in value per unit of
// time); when either of those tangents is infinite the curve holds the left key's value until the
// right key. Outside the key range it holds the first or last value. No keys evaluate to 0; NaN
// evaluates to the first key's value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (timeStart, valueStart) to (timeEnd, valueEnd); one key when the times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // S-curve with flat tangents at both ends; one key when the times are equal.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // value over [timeStart, timeEnd].
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index; -1 (and no change) when a key already
    // has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys[static_cast<std::size_t>(index)]; }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Replaces all keys; they are sorted by time (ties keep their order).
    void SetKeys(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
