#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_detail {

// A path through points, travelled at constant speed: the curve is sampled `resolution` times per
// segment to map distance to position.
//
// Catmull-Rom: a segment between each two consecutive points; the end tangents mirror the neighbour.
// Cubic Bezier: after the first point, points come in groups (waypoint, control 1, control 2); each group
// is the segment from the previous waypoint to `waypoint`, control 1 near its start, control 2 near its
// end. Throws std::invalid_argument for a Bezier list that is not in groups of three.
class PathCurve {
public:
    PathCurve() = default;
    PathCurve(std::vector<Vector3> points, PathType type, int resolution);

    // Position at a fraction of the length (0 = first point, 1 = last point); beyond by extrapolation
    // of the end segments' parameter (for overshooting eases).
    Vector3 Evaluate(double fraction) const;
    double Length() const { return _length; }
    std::size_t SegmentCount() const { return _segments; }

private:
    Vector3 Point(std::size_t segment, double u) const;

    std::vector<Vector3> _points;  // control polygon: Catmull-Rom with mirrored ends, or Bezier groups
    PathType _type = PathType::CatmullRom;
    std::size_t _segments = 0;
    int _resolution = 10;
    std::vector<double> _distances;  // cumulative length at each sample
    double _length = 0;
};

}  // namespace engine::tween_detail
