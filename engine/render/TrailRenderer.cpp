/*
 * Records where the object has been and draws a strip through those places. LateUpdate drops old
 * points and then perhaps adds one at the back of the queue, so the queue stays ordered by age.
 * Draw walks it backwards from the object's current position, rebuilding its point list each time.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/detail/DrawStrip.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _trail.size())
        return _trail[static_cast<std::size_t>(index)].Position;
    return Vector3::zero;
}

void TrailRenderer::Expire(double now) {
    // The oldest point is at the front, so the loop can stop at the first one still young enough.
    // A time of 0 removes all points.
    while (!_trail.empty() && now - _trail.front().Born >= static_cast<double>(_time))
        _trail.pop_front();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail does not stretch over the time it was switched off.
    _trail.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::TimeSinceStart();
    // Runs before the emitting check so that an existing trail still fades after emission is
    // switched off.
    Expire(now);
    if (!_emitting)
        return;
    const Vector3 here = GetTransform().Position();
    // Distance is measured from the last recorded point, so slow movement adds up: at 0.1, steps
    // of 0.06 add a point every second frame.
    if (_trail.empty() || Vector3::Distance(_trail.back().Position, here) >= _minVertexDistance)
        _trail.push_back({here, now});
}

Bounds TrailRenderer::WorldBounds() const {
    Bounds bounds(GetTransform().Position(), Vector3::zero);
    for (const Point& p : _trail)
        bounds.Encapsulate(p.Position);
    return bounds;
}

void TrailRenderer::Draw(RenderContext& context, const Camera& camera) {
    // From the object (start values) back to the oldest point (end values).
    _points.clear();
    const Vector3 here = GetTransform().Position();
    _points.push_back({here});
    for (auto it = _trail.rbegin(); it != _trail.rend(); ++it) {
        // The newest point often equals the object's position; skipping repeats avoids segments
        // without length.
        if (it->Position != _points.back().Position)
            _points.push_back({it->Position});
    }
    detail::DrawStrip(context, camera, *SharedMaterial(), _points, _batch, _startWidth, _endWidth,
                      _startColor, _endColor);
}

void TrailRenderer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_time));
    visitor(ENGINE_FIELD(_minVertexDistance));
    visitor(ENGINE_FIELD(_emitting));
    visitor(ENGINE_FIELD(_startWidth));
    visitor(ENGINE_FIELD(_endWidth));
    visitor(ENGINE_FIELD(_startColor));
    visitor(ENGINE_FIELD(_endColor));
    // The setters turn a negative or NaN value left by the visitor into 0.
    SetTime(_time);
    SetMinVertexDistance(_minVertexDistance);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::TrailRenderer);
