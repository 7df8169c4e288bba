#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/render/SplineType.h"

namespace engine {

// A curve through knots given in the object's own space. EvaluatePosition(t) is the point a fraction
// t of the curve's length from its start, in that same space: callers that want a world point apply
// the transform themselves (GetTransform().TransformPoint).
//
// t outside 0..1 (and NaN, read as 0): an open curve stays at its ends (clamped), a closed one goes
// round again (t modulo 1). Catmull-Rom ends mirror their neighbour (a closed one joins last to first).
// A Bezier chain uses 3n+1 knots (3n when closed, the last segment returning to the first knot);
// knots that do not make a whole segment are ignored. No knot gives the origin, one knot that knot.
class SplineContainer : public Component {
public:
    ENGINE_COMPONENT(SplineContainer)

    static constexpr int SAMPLES_PER_SEGMENT = 16;

    const std::vector<Vector3>& Knots() const noexcept { return _knots; }
    void SetKnots(std::vector<Vector3> knots);
    SplineType Type() const noexcept { return _type; }
    void SetType(SplineType type);
    bool Closed() const noexcept { return _closed; }
    void SetClosed(bool closed);

    Vector3 EvaluatePosition(float t) const;
    // Length in the object's own units.
    float Length() const;
    int SegmentCount() const;

    ENGINE_FIELDS(SplineContainer);
    std::unique_ptr<Component> NewInstance() const override {
        return std::make_unique<SplineContainer>(*this);
    }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    Vector3 SegmentPoint(int segment, float u) const;
    const Vector3& Knot(int index) const;
    void Rebuild() const;

    std::vector<Vector3> _knots;
    SplineType _type = SplineType::CatmullRom;
    bool _closed = false;
    // Cumulative length at each sample, remade when the knots change.
    mutable std::vector<float> _distances;
    mutable bool _dirty = true;
};

}  // namespace engine
