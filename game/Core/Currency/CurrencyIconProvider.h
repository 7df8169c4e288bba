/*
 * Chooses a sprite for a currency type out of four that are injected under string ids. Both
 * lookups make the same two-way choice and load nothing themselves, so the provider is complete
 * once its dependencies are in place. The id texts are the link to the installer and must be the
 * same on both sides.
 */
#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "engine/render/Sprite.h"
#include "game/Core/Currency/ICurrencyIconProvider.h"

namespace game::Core::Currency {

class CurrencyIconProvider final
    : public ICurrencyIconProvider,
      public engine::Uses<
          engine::Id<engine::Sprite, "softCurrencyIcon">, engine::Id<engine::Sprite, "hardCurrencyIcon">,
          engine::Id<engine::Sprite, "softCurrencyPanel">, engine::Id<engine::Sprite, "hardCurrencyPanel">> {
    ENGINE_TYPE_NAME(CurrencyIconProvider)

public:
    std::shared_ptr<engine::Sprite> CurrencySprite(CurrencyType currencyType) const override {
        // SOFT is the one value tested, so NONE also gets the hard icon.
        return currencyType == CurrencyType::SOFT ? Get<engine::Id<engine::Sprite, "softCurrencyIcon">>()
                                                  : Get<engine::Id<engine::Sprite, "hardCurrencyIcon">>();
    }
    std::shared_ptr<engine::Sprite> Panel(CurrencyType currencyType) const override {
        return currencyType == CurrencyType::SOFT ? Get<engine::Id<engine::Sprite, "softCurrencyPanel">>()
                                                  : Get<engine::Id<engine::Sprite, "hardCurrencyPanel">>();
    }
};

}  // namespace game::Core::Currency
