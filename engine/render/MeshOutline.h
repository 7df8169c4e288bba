#pragma once

#include <vector>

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

    const Color& OutlineColor() const noexcept { return _color; }
    void SetOutlineColor(const Color& color) noexcept { _color = color; }
    // Pixels; negative counts as 0.
    float OutlineWidth() const noexcept { return _width; }
    void SetOutlineWidth(float pixels) noexcept { _width = pixels > 0.0f ? pixels : 0.0f; }
    OutlineMode Mode() const noexcept { return _mode; }
    void SetMode(OutlineMode mode) noexcept { _mode = mode; }

    bool IsOverlay() const override { return true; }
    Bounds WorldBounds() const override;
    void Draw(RenderContext& context, const Camera& camera) override;

    void Fields(FieldVisitor& visitor) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshOutline>(*this); }
    void CopyTo(Component& copy, const CloneMap& map) const override;

private:
    std::vector<Ref<Renderer>> _renderers;
    bool _setUp = false;
    Color _color{1, 1, 1, 1};
    float _width = 2.0f;
    OutlineMode _mode = OutlineMode::OutlineAll;
};

}  // namespace engine
