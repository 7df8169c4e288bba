/*
 * Evaluates a curve through keyframes, which the constructors and SetKeys sort by time and AddKey
 * inserts in place. Evaluate depends on that order, because it finds the segment around a time by
 * binary search and then blends its two keys. The factories only choose keys and tangents; the
 * same blend turns them into a line, an S-curve or a constant.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compares times alone, so keys with equal times count as ties and the stable sort leaves them in
// the order given.
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    std::stable_sort(_keys.begin(), _keys.end(), EarlierKey);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    // Both keys get the slope of the line, which makes the cubic collapse to it. The outer
    // tangents are 0 because no segment uses them.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent),
                          Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f),
                          Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one: with times 0, 1 and 2, a key at 1.5 goes
    // to index 2.
    const auto it = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierKey);
    if (it != _keys.end() && it->time == key.time) {
        return -1;
    }
    const auto inserted = _keys.insert(it, key);
    return static_cast<int>(inserted - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // NaN fails every comparison, so it has to be caught before the search.
    if (std::isnan(time) || time <= first.time) {
        return first.value;
    }
    if (time >= last.time) {
        return last.value;
    }
    // first.time < time < last.time, so the segment [k0, k1) exists and has a positive length.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // k0.time <= time < k1.time holds even when several keys share a time, so dt below is not
    // zero.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // Must come before the blend, where an infinite tangent would give infinity or NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so dt scales them to the segment. For Linear(0, 0, 2, 10) at
    // 0.5, s is 0.25 and the terms are 0 + 1.40625 + 1.5625 - 0.46875 = 2.5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
