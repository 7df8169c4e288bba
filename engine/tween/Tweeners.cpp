/*
 * Turns progress into rotations, punches, shakes, jumps and path positions, and hands each result
 * to a callback. Startup fills the state that Render reads, such as the start value, the end or
 * change, the keys or the curve, so it has to run first. Render gets eased progress and a loop
 * offset from Progress, then computes the value afresh instead of adding to the last one. Only
 * rotations use the offset; the other tweeners go through the same motion on every loop.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine::tween_detail {

void RotationTweener::Startup() {
    _start = getter();
    switch (mode) {
        case RotateMode::Fast:
            // A target computed now wins over a fixed quaternion, which wins over Euler angles;
            // `relative` only affects the Euler case.
            if (endAtStart) {
                _end = endAtStart();
            } else if (endRotation) {
                _end = *endRotation;
            } else {
                _end = Quaternion::Euler(relative ? _start.EulerAngles() + endEuler : endEuler);
            }
            // With speedBased, `duration` is a speed in the unit of Quaternion::Angle: an angle of
            // 90 at speed 45 takes 2 seconds. A speed of zero or less gives length 0 instead of a
            // division by it.
            if (speedBased)
                _duration = duration > 0 ? Quaternion::Angle(_start, _end) / duration : 0.0;
            break;
        // Works on angles, not quaternions, so full turns survive: from y = 30 to y = 390 the
        // change is 360, one whole turn, where Fast would see two equal rotations.
        case RotateMode::FastBeyond360:
            _startEuler = _start.EulerAngles();
            _changeEuler = relative ? endEuler : endEuler - _startEuler;
            if (speedBased)
                _duration = duration > 0 ? _changeEuler.Magnitude() / duration : 0.0;
            break;
        case RotateMode::LocalAxisAdd:
            _changeEuler = endEuler;
            if (speedBased)
                _duration = duration > 0 ? _changeEuler.Magnitude() / duration : 0.0;
            break;
    }
}

void RotationTweener::Render(std::int64_t loop, double localTime) {
    float offset = 0;
    const float e = Progress(loop, localTime, offset);
    switch (mode) {
        case RotateMode::Fast: {
            Quaternion q = Quaternion::SlerpUnclamped(_start, _end, e);
            if (offset != 0) {
                // Incremental: each loop first adds the whole turn once more.
                float angle = 0;
                Vector3 axis;
                (Quaternion::Inverse(_start) * _end).ToAngleAxis(angle, axis);
                // q is _start * turn^e, so this product comes to _start * turn^(offset + e):
                // offset 2 and e 0.5 give two and a half times the turn from _start.
                q = _start * Quaternion::AngleAxis(angle * offset, axis) * Quaternion::Inverse(_start) * q;
            }
            setter(q);
            break;
        }
        case RotateMode::FastBeyond360:
            setter(Quaternion::Euler(_startEuler + _changeEuler * (offset + e)));
            break;
        case RotateMode::LocalAxisAdd:
            // Multiplying on the right turns about the object's own axes as they were at the
            // start.
            setter(_start * Quaternion::Euler(_changeEuler * (offset + e)));
            break;
    }
}

float PunchTweener::Curve(float t, int vibrato, float elasticity) {
    // Written as !(t > 0) so that NaN also gives 0.
    if (!(t > 0.0f) || t >= 1.0f)
        return 0.0f;
    const int waves = std::max(1, vibrato);
    const float x = t * static_cast<float>(waves);
    // With 4 waves and t = 0.375, x is 1.5, so k = 1, f = 0.5 and height = 0.75: a backward swing
    // of -0.75 times elasticity. The min keeps k on the last wave if x rounds up to `waves`.
    const int k = std::min(waves - 1, static_cast<int>(x));
    const float f = x - static_cast<float>(k);
    const float height = static_cast<float>(waves - k) / static_cast<float>(waves);
    const float shape = std::sin(std::numbers::pi_v<float> * f) * height;
    return k % 2 == 0 ? shape : -shape * std::clamp(elasticity, 0.0f, 1.0f);
}

void PunchTweener::Render(std::int64_t loop, double localTime) {
    float offset = 0;
    const float e = Progress(loop, localTime, offset);
    setter(_start + punch * Curve(e, vibrato, elasticity));
}

void ShakeTweener::Startup() {
    if (capture)
        capture();
    // One key per shake, at least two, plus a zero at each end: vibrato 10 over 0.5 seconds gives
    // 5 keys, 7 entries in all.
    const int count = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    _keys.assign(1, Vector3::zero);
    Vector3 direction = Random::OnUnitSphere();
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            // Roughly back the other way, turned by up to `randomness` degrees about a random axis.
            Vector3 axis = Vector3::Cross(direction, Random::OnUnitSphere()).Normalized();
            // A random vector parallel to `direction` has a zero cross product and gives no axis
            // to turn about.
            if (axis == Vector3::zero)
                axis = Vector3::Cross(direction, Vector3::up).Normalized();
            const float angle = Random::Range(-randomness, randomness);
            direction = (Quaternion::AngleAxis(angle, axis) * -direction).Normalized();
        }
        // With 5 keys the factors are 1, 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
        _keys.push_back(Vector3::Scale(direction, strength) * fade);
    }
    _keys.push_back(Vector3::zero);
}

void ShakeTweener::Render(std::int64_t loop, double localTime) {
    float offset = 0;
    const float e = std::clamp(Progress(loop, localTime, offset), 0.0f, 1.0f);
    const float x = e * static_cast<float>(_keys.size() - 1);
    // At e = 1, x is the last index; stopping i one short keeps _keys[i + 1] in range and lands on
    // the closing zero.
    const std::size_t i = std::min(_keys.size() - 2, static_cast<std::size_t>(x));
    apply(Vector3::LerpUnclamped(_keys[i], _keys[i + 1], x - static_cast<float>(i)));
}

void JumpTweener::Render(std::int64_t loop, double localTime) {
    float offset = 0;
    const float e = Progress(loop, localTime, offset);
    Vector3 p = Vector3::LerpUnclamped(_start, endValue, e);
    // The line may overshoot with the ease, but the arcs use clamped progress. With 2 jumps, e =
    // 0.25 gives f = 0.5, the full `power`; e = 1 gives f = 0, so the jump lands on endValue.
    const float u = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(std::max(1, jumps));
    const float f = u - std::floor(u);
    p.y += power * 4.0f * f * (1.0f - f);
    if (snapping)
        p = Vector3(std::round(p.x), std::round(p.y), std::round(p.z));
    setter(p);
}

void PathTweener::Startup() {
    std::vector<Vector3> all;
    all.reserve(points.size() + 1);
    all.push_back(getter());
    all.insert(all.end(), points.begin(), points.end());
    _curve = PathCurve(std::move(all), type, resolution);
    if (speedBased)
        _duration = duration > 0 ? _curve.Length() / duration : 0.0;
}

void PathTweener::Render(std::int64_t loop, double localTime) {
    float offset = 0;
    const float e = Progress(loop, localTime, offset);
    const Vector3 position = _curve.Evaluate(e);
    setter(position);
    if (lookAhead && rotationSetter) {
        const double ahead = std::min(1.0, static_cast<double>(e) + *lookAhead);
        Vector3 direction = _curve.Evaluate(ahead) - position;
        // At the end of the path there is nothing ahead, so the direction is taken from a point
        // behind. If that is also too short, the rotation stays as it was.
        if (ahead >= 1.0 && direction.SqrMagnitude() < 1e-10f) {
            direction = position - _curve.Evaluate(std::max(0.0, 1.0 - *lookAhead));
        }
        if (direction.SqrMagnitude() > 1e-10f)
            rotationSetter(Quaternion::LookRotation(direction, Vector3::up));
    }
}

}  // namespace engine::tween_detail
