#pragma once

#include <deque>
#include "engine/json/Fields.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {

// A ribbon left behind by the moving object, facing the camera: a point is added in LateUpdate each
// time the object has moved MinVertexDistance() from the last one, and a point disappears Time()
// seconds after it was added (scaled time). Width and colour go from the start values at the object
// to the end values at the oldest point; the material tints it and its texture is stretched along it.
// Clear() removes the points; while not Emitting() no point is added.
class TrailRenderer : public Renderer {
public:
    ENGINE_COMPONENT(TrailRenderer)

    float Time() const noexcept { return _time; }
    void SetTime(float seconds) noexcept { _time = seconds > 0.0f ? seconds : 0.0f; }
    float MinVertexDistance() const noexcept { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) noexcept {
        _minVertexDistance = distance > 0.0f ? distance : 0.0f;
    }
    bool Emitting() const noexcept { return _emitting; }
    void SetEmitting(bool emitting) noexcept { _emitting = emitting; }
    float StartWidth() const noexcept { return _startWidth; }
    void SetStartWidth(float width) noexcept { _startWidth = width; }
    float EndWidth() const noexcept { return _endWidth; }
    void SetEndWidth(float width) noexcept { _endWidth = width; }
    const Color& StartColor() const noexcept { return _startColor; }
    void SetStartColor(const Color& color) noexcept { _startColor = color; }
    const Color& EndColor() const noexcept { return _endColor; }
    void SetEndColor(const Color& color) noexcept { _endColor = color; }

    void Clear() { _trail.clear(); }
    // The recorded points, oldest first (the object's own position is drawn after them).
    int PositionCount() const noexcept { return static_cast<int>(_trail.size()); }
    Vector3 GetPosition(int index) const;

    Bounds WorldBounds() const override;
    bool IsTransparent() const override { return true; }
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(TrailRenderer);
    void OnEnable() override;
    void LateUpdate() override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<TrailRenderer>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    struct Point {
        Vector3 Position;
        double Born = 0.0;
    };

    void Expire(double now);

    float _time = 5.0f;
    float _minVertexDistance = 0.1f;
    bool _emitting = true;
    float _startWidth = 0.2f;
    float _endWidth = 0.0f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    std::deque<Point> _trail;
    std::vector<detail::StripPoint> _points;
    detail::UnlitBatch _batch;
};

}  // namespace engine
