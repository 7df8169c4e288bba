#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/OutlineMode.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer;

// A band of OutlineColor(), OutlineWidth() pixels wide, around the joint silhouette of the mesh
// renderers it was set up with (those of its own object and children when never set up), drawn over
// the scene by cameras that see the outline's own layer. Renderers that are disabled or gone are
// skipped. Colour and width can be tweened (Tweens::To with the getters and setters).
class MeshOutline : public Renderer {
public:
    ENGINE_COMPONENT(MeshOutline)

    void Setup(const std::vector<Renderer*>& renderers);
    // The renderers outlined now.
    std::vector<MeshRenderer*> Targets() const;

    const Color& OutlineColor() const noexcept { return _outlineColor; }
    void SetOutlineColor(const Color& color) noexcept { _outlineColor = color; }
    // Pixels; negative counts as 0.
    float OutlineWidth() const noexcept { return _outlineWidth; }
    void SetOutlineWidth(float pixels) noexcept { _outlineWidth = pixels > 0.0f ? pixels : 0.0f; }
    OutlineMode Mode() const noexcept { return _outlineMode; }
    void SetMode(OutlineMode mode) noexcept { _outlineMode = mode; }

    bool IsOverlay() const override { return true; }
    Bounds WorldBounds() const override;
    void Draw(RenderContext& context, const Camera& camera) override;

    ENGINE_FIELDS(MeshOutline);
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshOutline>(*this); }
    void CopyTo(Component& copy, const CloneMap& map) const override;

private:
    std::vector<Ref<Renderer>> _renderers;
    bool _setUp = false;
    Color _outlineColor{1, 1, 1, 1};
    float _outlineWidth = 2.0f;
    OutlineMode _outlineMode = OutlineMode::OutlineAll;
};

}  // namespace engine
