/*
 * Stores a line's points and, at each draw, turns them into world positions and hands them to
 * detail::DrawStrip with the widths and colours. Bounds and drawing share WorldPoint, so both
 * follow the same choice of world or local space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/detail/DrawStrip.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end; growing keeps the existing ones.
    _positions.resize(static_cast<std::size_t>(count > 0 ? count : 0), Vector3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index >= 0 && static_cast<std::size_t>(index) < _positions.size())
        _positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < _positions.size())
        return _positions[static_cast<std::size_t>(index)];
    return Vector3::zero;
}

Vector3 LineRenderer::WorldPoint(std::size_t index) const {
    // Does not check the index: callers must stay below _positions.size().
    return _useWorldSpace ? _positions[index] : GetTransform().TransformPoint(_positions[index]);
}

Bounds LineRenderer::WorldBounds() const {
    if (_positions.empty())
        return Renderer::WorldBounds();
    // Starts at the first point with zero size, so the origin is not drawn into the box.
    Bounds bounds(WorldPoint(0), Vector3::zero);
    for (std::size_t i = 1; i < _positions.size(); ++i)
        bounds.Encapsulate(WorldPoint(i));
    return bounds;
}

void LineRenderer::Draw(RenderContext& context, const Camera& camera) {
    // _points is a member so that its storage is reused from one draw to the next.
    _points.resize(_positions.size());
    for (std::size_t i = 0; i < _positions.size(); ++i)
        _points[i].Position = WorldPoint(i);
    detail::DrawStrip(context, camera, *SharedMaterial(), _points, _batch, _startWidth, _endWidth,
                      _startColor, _endColor);
}

void LineRenderer::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_positions));
    visitor(ENGINE_FIELD(_useWorldSpace));
    visitor(ENGINE_FIELD(_startWidth));
    visitor(ENGINE_FIELD(_endWidth));
    visitor(ENGINE_FIELD(_startColor));
    visitor(ENGINE_FIELD(_endColor));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::LineRenderer);
