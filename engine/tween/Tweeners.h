#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

// How values of V are interpolated: start + change * k, k = eased progress plus incremental loops.
template <class V>
struct ValueTraits {
    using Store = V;
    static Store In(const V& v) { return v; }
    static V Out(const Store& v) { return v; }
    static float Magnitude(const Store& change);
};
template <>
inline float ValueTraits<float>::Magnitude(const float& change) {
    return std::fabs(change);
}
template <>
inline float ValueTraits<Vector2>::Magnitude(const Vector2& change) {
    return change.Magnitude();
}
template <>
inline float ValueTraits<Vector3>::Magnitude(const Vector3& change) {
    return change.Magnitude();
}
template <>
inline float ValueTraits<Color>::Magnitude(const Color& change) {
    return std::sqrt(change.r * change.r + change.g * change.g + change.b * change.b + change.a * change.a);
}
// Integers are interpolated as floats and rounded to the nearest.
template <>
struct ValueTraits<int> {
    using Store = float;
    static float In(int v) { return static_cast<float>(v); }
    static int Out(float v) { return static_cast<int>(std::lround(v)); }
    static float Magnitude(float change) { return std::fabs(change); }
};

template <class V>
class ValueTweener final : public TweenCore {
public:
    using Traits = ValueTraits<V>;
    using Store = typename Traits::Store;

    std::function<V()> getter;
    std::function<void(const V&)> setter;
    V endValue{};
    std::function<Store(const Store&)> snap;  // optional rounding of the value set

protected:
    void Startup() override {
        _start = Traits::In(getter());
        const Store end = relative ? _start + Traits::In(endValue) : Traits::In(endValue);
        _change = end - _start;
        if (speedBased)
            _duration = duration > 0 ? Traits::Magnitude(_change) / duration : 0.0;
    }
    double StartedDuration() const override { return speedBased ? _duration : duration; }
    void Render(std::int64_t loop, double localTime) override {
        float offset = 0;
        const float e = Progress(loop, localTime, offset);
        Store v = _start + _change * (offset + e);
        if (snap)
            v = snap(v);
        setter(Traits::Out(v));
    }

private:
    Store _start{};
    Store _change{};
    double _duration = 0;
};

// Rotations through a getter and setter of a quaternion (world or local), by RotateMode.
class RotationTweener final : public TweenCore {
public:
    std::function<Quaternion()> getter;
    std::function<void(const Quaternion&)> setter;
    RotateMode mode = RotateMode::Fast;
    Vector3 endEuler;
    std::optional<Quaternion> endRotation;   // a target rotation instead of Euler angles
    std::function<Quaternion()> endAtStart;  // a target computed at the start (look-at)

protected:
    void Startup() override;
    double StartedDuration() const override { return speedBased ? _duration : duration; }
    void Render(std::int64_t loop, double localTime) override;

private:
    Quaternion _start, _end;
    Vector3 _startEuler, _changeEuler;
    double _duration = 0;
};

// A decaying oscillation around the start value that returns to it (punch), through getter/setter.
class PunchTweener final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;

    // Offset factor at progress t: half-waves (vibrato of them) of falling height; the backward ones
    // are scaled by elasticity. 0 at both ends.
    static float Curve(float t, int vibrato, float elasticity);

protected:
    void Startup() override { _start = getter(); }
    void Render(std::int64_t loop, double localTime) override;

private:
    Vector3 _start;
};

// Random offsets that die down and return to zero (shake). Offsets are drawn from engine::Random at
// the start, so a seeded Random repeats a shake.
class ShakeTweener final : public TweenCore {
public:
    std::function<void()> capture;              // takes the start value
    std::function<void(const Vector3&)> apply;  // shows the start value plus an offset
    Vector3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    const std::vector<Vector3>& Keys() const { return _keys; }

protected:
    void Startup() override;
    void Render(std::int64_t loop, double localTime) override;

private:
    std::vector<Vector3> _keys;  // offsets at equal steps; zero at both ends
};

// Moves to a point in `jumps` arcs of height `power` above the straight line.
class JumpTweener final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    Vector3 endValue;
    float power = 1;
    int jumps = 1;
    bool snapping = false;

protected:
    void Startup() override { _start = getter(); }
    void Render(std::int64_t loop, double localTime) override;

private:
    Vector3 _start;
};

// Travels a path from the current position through the given points at constant speed.
class PathTweener final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(const Vector3&)> setter;
    std::function<void(const Quaternion&)> rotationSetter;
    std::vector<Vector3> points;
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    std::optional<float> lookAhead;  // progress ahead to look at (PathMode::Full3D)

    const PathCurve& Curve() const { return _curve; }

protected:
    void Startup() override;
    double StartedDuration() const override { return speedBased ? _duration : duration; }
    void Render(std::int64_t loop, double localTime) override;

private:
    PathCurve _curve;
    double _duration = 0;
};

}  // namespace engine::tween_detail
