#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/UnlitBatch.h"

namespace engine {

// A ribbon through PositionCount() points that turns its face to the camera, unlit: its width and
// colour go from the start values at the first point to the end values at the last; the material's
// colour tints it and its main texture (with scale and offset) is stretched once along it, so that
// scrolling a shared material's offset scrolls every line that uses it. Points are world positions,
// or with UseWorldSpace() false local to the object.
class LineRenderer : public Renderer {
public:
    ENGINE_COMPONENT(LineRenderer)

    int PositionCount() const noexcept { return static_cast<int>(_positions.size()); }
    // New points start at the origin; negative counts as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored on write and read as the origin.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
    const std::vector<Vector3>& Positions() const noexcept { return _positions; }

    bool UseWorldSpace() const noexcept { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) noexcept { _useWorldSpace = world; }
    float StartWidth() const noexcept { return _startWidth; }
    void SetStartWidth(float width) noexcept { _startWidth = width; }
    float EndWidth() const noexcept { return _endWidth; }
    void SetEndWidth(float width) noexcept { _endWidth = width; }
    void SetWidth(float width) noexcept { _startWidth = _endWidth = width; }
    const Color& StartColor() const noexcept { return _startColor; }
    void SetStartColor(const Color& color) noexcept { _startColor = color; }
    const Color& EndColor() const noexcept { return _endColor; }
    void SetEndColor(const Color& color) noexcept { _endColor = color; }

    Bounds WorldBounds() const override;
    bool IsTransparent() const override { return true; }
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(LineRenderer);
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<LineRenderer>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}

private:
    Vector3 WorldPoint(std::size_t index) const;

    std::vector<Vector3> _positions;
    bool _useWorldSpace = true;
    float _startWidth = 0.1f;
    float _endWidth = 0.1f;
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 1};
    std::vector<detail::StripPoint> _points;
    detail::UnlitBatch _batch;
};

}  // namespace engine
