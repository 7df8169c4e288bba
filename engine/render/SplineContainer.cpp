/*
 * Evaluates a curve by distance travelled rather than by raw parameter. The setters and OwnFields
 * mark the curve dirty, and the next Length, or EvaluatePosition with knots present, calls Rebuild
 * to measure it into _distances. EvaluatePosition looks its distance up in that table and turns it
 * back into a segment and a local parameter for SegmentPoint.
 */
#include "engine/render/SplineContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void SplineContainer::SetKnots(std::vector<Vector3> knots) {
    _knots = std::move(knots);
    _dirty = true;
}

void SplineContainer::SetType(SplineType type) {
    _type = type;
    _dirty = true;
}

void SplineContainer::SetClosed(bool closed) {
    _closed = closed;
    _dirty = true;
}

int SplineContainer::SegmentCount() const {
    const int n = static_cast<int>(_knots.size());
    if (n < 2)
        return 0;
    // Neighbouring Bezier segments share an end knot: 7 open knots give (7 - 1) / 3 = 2 segments,
    // and 6 closed ones give 6 / 3 = 2.
    if (_type == SplineType::Bezier)
        return _closed ? n / 3 : (n - 1) / 3;
    return _closed ? n : n - 1;
}

// Wraps in both directions: with 4 knots, -1 gives 3 and 4 gives 0. Adding n makes up for %
// returning a negative remainder. There must be at least one knot.
const Vector3& SplineContainer::Knot(int index) const {
    const int n = static_cast<int>(_knots.size());
    return _knots[static_cast<std::size_t>(((index % n) + n) % n)];
}

Vector3 SplineContainer::SegmentPoint(int segment, float u) const {
    if (_type == SplineType::Bezier) {
        const Vector3& p0 = Knot(segment * 3);
        const Vector3& p1 = Knot(segment * 3 + 1);
        const Vector3& p2 = Knot(segment * 3 + 2);
        const Vector3& p3 = Knot(segment * 3 + 3);
        const float v = 1.0f - u;
        return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
    }
    const int n = static_cast<int>(_knots.size());
    const Vector3& p1 = Knot(segment);
    const Vector3& p2 = Knot(segment + 1);
    // Open ends mirror the neighbour across the end knot.
    const Vector3 p0 = _closed || segment > 0 ? Knot(segment - 1) : p1 * 2.0f - p2;
    const Vector3 p3 = _closed || segment + 2 < n ? Knot(segment + 2) : p2 * 2.0f - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this leaves p1 and at u = 1 it sums to p2, so adjoining segments meet at their
    // knot.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Adds up straight chords between samples, 16 per segment, so two segments give 33 entries. The
// running total does not decrease, which the binary search in EvaluatePosition needs.
void SplineContainer::Rebuild() const {
    _dirty = false;
    _distances.clear();
    const int segments = SegmentCount();
    if (segments == 0)
        return;
    _distances.reserve(static_cast<std::size_t>(segments * SAMPLES_PER_SEGMENT + 1));
    _distances.push_back(0.0f);
    Vector3 previous = SegmentPoint(0, 0.0f);
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int i = 1; i <= SAMPLES_PER_SEGMENT; ++i) {
            const Vector3 p = SegmentPoint(s, static_cast<float>(i) / SAMPLES_PER_SEGMENT);
            total += Vector3::Distance(previous, p);
            _distances.push_back(total);
            previous = p;
        }
    }
}

float SplineContainer::Length() const {
    if (_dirty)
        Rebuild();
    return _distances.empty() ? 0.0f : _distances.back();
}

Vector3 SplineContainer::EvaluatePosition(float t) const {
    if (_knots.empty())
        return Vector3::zero;
    if (_dirty)
        Rebuild();
    if (_distances.empty())
        return _knots.front();
    if (std::isnan(t)) {
        // NaN and infinity are settled before the wrap below, since infinity minus its floor is
        // NaN.
        t = 0.0f;
    } else if (std::isinf(t)) {
        t = t > 0.0f && !_closed ? 1.0f : 0.0f;
    }
    if (_closed) {
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const float total = _distances.back();
    if (total <= 0.0f)
        return _knots.front();
    const float target = t * total;
    // The sample pair around the distance, then the parameter between them.
    const auto it = std::lower_bound(_distances.begin(), _distances.end(), target);
    std::size_t i = static_cast<std::size_t>(it - _distances.begin());
    // A target of 0 finds entry 0, which has no sample before it, so the pair starts at entry 1 at
    // the lowest.
    i = std::clamp<std::size_t>(i, 1, _distances.size() - 1);
    const float d0 = _distances[i - 1];
    const float d1 = _distances[i];
    const float f = d1 > d0 ? (target - d0) / (d1 - d0) : 0.0f;
    const float sample = static_cast<float>(i - 1) + f;
    // With two segments, sample 20 is segment 1 at u = 0.25. The end, sample 32, would give
    // segment 2, so the min keeps it in segment 1 with u = 1.
    const int segment = std::min(static_cast<int>(sample / SAMPLES_PER_SEGMENT), SegmentCount() - 1);
    const float u = sample / SAMPLES_PER_SEGMENT - static_cast<float>(segment);
    return SegmentPoint(segment, std::clamp(u, 0.0f, 1.0f));
}

void SplineContainer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_knots));
    visitor(ENGINE_FIELD(_type));
    visitor(ENGINE_FIELD(_closed));
    // The visitor may have replaced the knots, type or closed flag without going through the
    // setters.
    _dirty = true;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::SplineContainer);
