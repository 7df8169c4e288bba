#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter with the renderer's material.
class MeshRenderer : public Renderer {
public:
    ENGINE_COMPONENT(MeshRenderer)

    MeshRenderer() = default;

    Bounds WorldBounds() const override;
    void Draw(RenderContext& context, const Camera& camera) override;

    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<MeshRenderer>(*this); }
    void CopyTo(Component&, const CloneMap&) const override {}
};

}  // namespace engine
