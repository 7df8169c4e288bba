#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/Data/CurrencyType.h"

namespace game::Core::Currency {

// The currency pictures by type: SOFT gives the soft pictures, every other type the hard ones.
class ICurrencyIconProvider {
public:
    virtual ~ICurrencyIconProvider() = default;
    virtual std::shared_ptr<engine::Sprite> CurrencySprite(CurrencyType currencyType) const = 0;
    virtual std::shared_ptr<engine::Sprite> Panel(CurrencyType currencyType) const = 0;
};

}  // namespace game::Core::Currency
