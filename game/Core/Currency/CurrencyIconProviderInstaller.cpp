/*
 * Loads the four currency pictures as sprites and binds each under the id its consumer asks for,
 * then binds that consumer as a single instance. The pictures come from asset references filled in
 * through the field visitor, so those have to be read before InstallBindings runs. Loading happens
 * while the bindings are made, not when a sprite is first wanted.
 */
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

#include <cstddef>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Rect.h"
#include "engine/platform/Image.h"
#include "engine/render/Texture2D.h"
#include "game/Core/Currency/CurrencyIconProvider.h"

namespace game::Core::Currency {

std::shared_ptr<engine::Sprite> CurrencyIconProviderInstaller::LoadSprite(
    const engine::AssetReference& picture) {
    if (picture.IsEmpty()) {
        // An unset reference still gives a sprite object with a 1 by 1 rectangle, so the binding
        // has something to hand over.
        return engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1));
    }
    std::shared_ptr<engine::Image> image = engine::Assets::Current().LoadPicture(picture.Key());
    // The texture takes the picture's exact size, which lets both buffers share one row length of
    // width times 4 bytes.
    auto texture = std::make_shared<engine::Texture2D>(image->Width(), image->Height());
    // Pictures count rows from the top, textures from the bottom.
    const std::size_t row = static_cast<std::size_t>(image->Width()) * 4;
    const std::vector<std::uint8_t>& pixels = image->Pixels();
    std::vector<std::uint8_t>& data = texture->RawData();
    for (int y = 0; y < image->Height(); ++y) {
        // Flips the rows: with a height of 3, texture row 0 comes from picture row 2, row 1 from
        // row 1 and row 2 from row 0.
        const std::size_t from = static_cast<std::size_t>(image->Height() - 1 - y) * row;
        std::memcpy(data.data() + static_cast<std::size_t>(y) * row, pixels.data() + from, row);
    }
    // Comes after the copy loop so that it works on the finished pixels.
    texture->Apply();
    return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(image->Width()), static_cast<float>(image->Height())));
}

void CurrencyIconProviderInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance(LoadSprite(_softCurrencyIcon))
        .WithId("softCurrencyIcon")
        .WhenInjectedInto<CurrencyIconProvider>();
    container.BindInstance(LoadSprite(_hardCurrencyIcon))
        .WithId("hardCurrencyIcon")
        .WhenInjectedInto<CurrencyIconProvider>();
    container.BindInstance(LoadSprite(_softCurrencyPanel))
        .WithId("softCurrencyPanel")
        .WhenInjectedInto<CurrencyIconProvider>();
    container.BindInstance(LoadSprite(_hardCurrencyPanel))
        .WithId("hardCurrencyPanel")
        .WhenInjectedInto<CurrencyIconProvider>();
    // NonLazy makes the provider without waiting for a first request.
    container.BindInterfacesAndSelfTo<CurrencyIconProvider, ICurrencyIconProvider>().AsSingle().NonLazy();
}

void CurrencyIconProviderInstaller::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_softCurrencyIcon));
    visitor(ENGINE_FIELD(_hardCurrencyIcon));
    visitor(ENGINE_FIELD(_softCurrencyPanel));
    visitor(ENGINE_FIELD(_hardCurrencyPanel));
}

}  // namespace game::Core::Currency

ENGINE_REGISTER_COMPONENT(game::Core::Currency::CurrencyIconProviderInstaller);
