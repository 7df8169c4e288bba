/*
 * Builds a curve through given points and finds positions on it by distance travelled. The
 * constructor stores the control points, then walks the curve with Point to fill a table of
 * cumulative lengths. Evaluate looks a distance up in that table and turns it back into a segment
 * and a parameter for Point.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine::tween_detail {

PathCurve::PathCurve(std::vector<Vector3> points, PathType type, int resolution)
    : _type(type), _resolution(std::max(1, resolution)) {
    if (points.empty())
        throw std::invalid_argument("a path needs at least one point");
    if (type == PathType::CubicBezier) {
        // One point is a path with no segments, 4 points make one segment and 7 make two.
        if ((points.size() - 1) % 3 != 0) {
            throw std::invalid_argument(
                "a Bezier path takes its points in groups of (waypoint, control 1, control 2)");
        }
        _segments = (points.size() - 1) / 3;
        _points = std::move(points);
    } else {
        _segments = points.size() - 1;
        _points.reserve(points.size() + 2);
        // Mirrored neighbours give the end segments the four points the formula needs: points at 0
        // and 10 add -10 in front and 20 behind.
        const Vector3 first = points.size() > 1 ? 2.0f * points[0] - points[1] : points[0];
        const Vector3 last =
            points.size() > 1 ? 2.0f * points.back() - points[points.size() - 2] : points.back();
        _points.push_back(first);
        _points.insert(_points.end(), points.begin(), points.end());
        _points.push_back(last);
    }
    _distances.reserve(_segments * _resolution + 1);
    _distances.push_back(0);
    // Point reads _points and _segments, so both must be set before this walk.
    Vector3 previous = Point(0, 0);
    for (std::size_t s = 0; s < _segments; ++s) {
        for (int i = 1; i <= _resolution; ++i) {
            const Vector3 p = Point(s, static_cast<double>(i) / _resolution);
            _length += Vector3::Distance(previous, p);
            _distances.push_back(_length);
            previous = p;
        }
    }
}

Vector3 PathCurve::Point(std::size_t segment, double u) const {
    const float t = static_cast<float>(u);
    // A Catmull-Rom list holds an added point at index 0, so its single real point is at 1.
    if (_segments == 0)
        return _type == PathType::CubicBezier ? _points[0] : _points[1];
    if (_type == PathType::CubicBezier) {
        // After the first point, segment s is the group (waypoint, control 1, control 2) at 1 + 3s.
        const Vector3& from = segment == 0 ? _points[0] : _points[1 + 3 * (segment - 1)];
        const Vector3& to = _points[1 + 3 * segment];
        const Vector3& c1 = _points[2 + 3 * segment];
        const Vector3& c2 = _points[3 + 3 * segment];
        const float v = 1.0f - t;
        return v * v * v * from + 3.0f * v * v * t * c1 + 3.0f * v * t * t * c2 + t * t * t * to;
    }
    // The segment runs from b at t = 0 to c at t = 1; a and d only shape it.
    const Vector3& a = _points[segment];
    const Vector3& b = _points[segment + 1];
    const Vector3& c = _points[segment + 2];
    const Vector3& d = _points[segment + 3];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * b) + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (3.0f * b - a - 3.0f * c + d) * t3);
}

Vector3 PathCurve::Evaluate(double fraction) const {
    if (_segments == 0 || _length <= 0)
        return Point(0, fraction <= 0 ? 0 : 1);
    // Past either end the parameter runs on, scaled as if segments had equal shares: with 2
    // segments, fraction -0.1 gives u = -0.2 and 1.1 gives u = 1.2.
    if (fraction <= 0)
        return Point(0, fraction * _segments);
    if (fraction >= 1)
        return Point(_segments - 1, 1 + (fraction - 1) * _segments);
    const double distance = fraction * _length;
    const auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - _distances.begin()));
    // A distance that rounds up to the full length finds no later sample and takes the last one.
    const std::size_t sample = std::min(i, _distances.size() - 1);
    const double d0 = _distances[sample - 1];
    const double d1 = _distances[sample];
    const double within = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.0;
    // With resolution 10, sample 14 and within 0.5 give segment 13 / 10 = 1 and u = (3 + 0.5) / 10
    // = 0.35.
    const std::size_t segment = (sample - 1) / _resolution;
    const double u = (static_cast<double>((sample - 1) % _resolution) + within) / _resolution;
    return Point(segment, u);
}

}  // namespace engine::tween_detail
