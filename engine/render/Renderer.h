#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Camera;
class RenderContext;

// Something drawn by cameras whose culling mask contains its object's layer, while enabled and active.
class Renderer : public Component {
public:
    ENGINE_COMPONENT(Renderer)

    // The renderers that draw this frame (enabled, active), in the order they were enabled.
    static const std::vector<Renderer*>& Active();

    // The material shared with other users; a new renderer gets a white "Standard" one.
    const std::shared_ptr<Material>& SharedMaterial() const noexcept { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on first access, used from then on.
    Material& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    // Lower draws first among transparent renderers at equal distance; opaque ones ignore it.
    int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

    // World bounds, for sorting and culling.
    virtual Bounds WorldBounds() const;
    virtual bool IsTransparent() const { return _material && _material->IsTransparent(); }
    // Drawn after the opaque and the transparent renderers, in the order enabled (outlines).
    virtual bool IsOverlay() const { return false; }
    // Draws for `camera` through the context (only called with graphics).
    virtual void Draw(RenderContext& context, const Camera& camera) = 0;

    // _color, _shader and _emissionColor of the material (a value that differs from the shared
    // material's gives the renderer its own), and _sortingOrder.
    ENGINE_FIELDS(Renderer);
    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer();
    Renderer(const Renderer& other);

private:
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    int _sortingOrder = 0;
};

}  // namespace engine
