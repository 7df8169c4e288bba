#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A texture (render textures included) in the rect, showing the part UVRect selects.
class RawImage : public Graphic {
public:
    ENGINE_COMPONENT(RawImage)

    const std::shared_ptr<Texture>& GetTexture() const noexcept { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const Rect& UVRect() const noexcept { return _uvRect; }
    void SetUVRect(const Rect& uv) noexcept { _uvRect = uv; }

    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override { return _texture.get(); }

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
