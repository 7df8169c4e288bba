#pragma once

#include <memory>
#include "engine/json/Fields.h"

#include "engine/assets/AssetReference.h"
#include "engine/di/InstallerComponent.h"
#include "engine/render/Sprite.h"

namespace game::Core::Currency {

// Binds the icon provider (made at once) with its four pictures, each given to it alone under its id.
class CurrencyIconProviderInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(CurrencyIconProviderInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(CurrencyIconProviderInstaller);

    // A picture of the asset system as a sprite; a white sprite when the reference is empty.
    static std::shared_ptr<engine::Sprite> LoadSprite(const engine::AssetReference& picture);

private:
    engine::AssetReference _softCurrencyIcon;
    engine::AssetReference _hardCurrencyIcon;
    engine::AssetReference _softCurrencyPanel;
    engine::AssetReference _hardCurrencyPanel;
};

}  // namespace game::Core::Currency
