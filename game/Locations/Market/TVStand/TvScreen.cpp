/*
 * Switches a quad's material between the full texture and a stored part of it by writing the main
 * texture's offset and scale. ChangeScreenMode and CurrentUV share one packing, x and y for the
 * offset, z and w for the scale, and must change together. Without a resolved `_screen` the
 * setters do nothing.
 */
#include "game/Locations/Market/TVStand/TvScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game::Locations::Market::TVStand {

void TvScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_screen), engine::Required);
    v(ENGINE_FIELD(_offSet));
}

void TvScreen::ChangeScreenMode(TVStandMode mode) {
    engine::MeshRenderer* screen = _screen.Get();
    if (!screen) {
        return;
    }
    engine::Material& material = screen->GetMaterial();
    if (mode == TVStandMode::MonoRepeated) {
        material.SetMainTextureOffset({0, 0});
        material.SetMainTextureScale({1, 1});
    } else {
        // With `_offSet` {0.5, 0, 0.5, 1}, u runs from 0.5 to 1, which is the right half of the
        // picture.
        material.SetMainTextureOffset({_offSet.x, _offSet.y});
        material.SetMainTextureScale({_offSet.z, _offSet.w});
    }
}

void TvScreen::SetInputTexture(std::shared_ptr<engine::Texture> texture) {
    if (engine::MeshRenderer* screen = _screen.Get()) {
        screen->GetMaterial().SetMainTexture(std::move(texture));
    }
}

engine::Vector4 TvScreen::CurrentUV() {
    engine::MeshRenderer* screen = _screen.Get();
    if (!screen) {
        return {0, 0, 1, 1};
    }
    const engine::Material& material = screen->GetMaterial();
    return {material.MainTextureOffset().x, material.MainTextureOffset().y, material.MainTextureScale().x,
            material.MainTextureScale().y};
}

void TvScreen::ReadCurrentUV() {
    // Without a screen this stores {0, 0, 1, 1}, replacing the rectangle held before.
    _offSet = CurrentUV();
}

}  // namespace game::Locations::Market::TVStand

ENGINE_REGISTER_COMPONENT(game::Locations::Market::TVStand::TvScreen);
