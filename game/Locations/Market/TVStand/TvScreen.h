#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "game/Locations/Market/TVStand/TVStandMode.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace game::Locations::Market::TVStand {

// One screen of the TV stand: a quad in the world whose material shows the whole picture or its own part
// of it (`_offSet`: x, y, width, height in uv units, as the material's texture offset and scale).
class TvScreen final : public engine::Component {
public:
    ENGINE_COMPONENT(TvScreen)
    ENGINE_FIELDS(TvScreen);

    // MonoRepeated: the whole picture; any other mode: `_offSet`.
    void ChangeScreenMode(TVStandMode mode);
    void SetInputTexture(std::shared_ptr<engine::Texture> texture);
    // Copies the picture's current uv rectangle into `_offSet` (an authoring aid).
    void ReadCurrentUV();

    engine::MeshRenderer* Screen() const { return _screen.Get(); }
    // The picture's uv rectangle now (x, y, width, height).
    engine::Vector4 CurrentUV();
    const engine::Vector4& OffSet() const noexcept { return _offSet; }

private:
    engine::Ref<engine::MeshRenderer> _screen;
    engine::Vector4 _offSet{0, 0, 1, 1};
};

}  // namespace game::Locations::Market::TVStand
