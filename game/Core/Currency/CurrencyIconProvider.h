#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/render/Sprite.h"
#include "game/Core/Currency/ICurrencyIconProvider.h"

namespace game::Core::Currency {

class CurrencyIconProvider final : public ICurrencyIconProvider {
    ENGINE_TYPE_NAME(CurrencyIconProvider)

public:
    using Inject = engine::Deps<
        engine::Id<engine::Sprite, "softCurrencyIcon">, engine::Id<engine::Sprite, "hardCurrencyIcon">,
        engine::Id<engine::Sprite, "softCurrencyPanel">, engine::Id<engine::Sprite, "hardCurrencyPanel">>;
    CurrencyIconProvider(std::shared_ptr<engine::Sprite> softCurrencyIcon,
                         std::shared_ptr<engine::Sprite> hardCurrencyIcon,
                         std::shared_ptr<engine::Sprite> softCurrencyPanel,
                         std::shared_ptr<engine::Sprite> hardCurrencyPanel)
        : _softCurrencyIcon(std::move(softCurrencyIcon)),
          _hardCurrencyIcon(std::move(hardCurrencyIcon)),
          _softCurrencyPanel(std::move(softCurrencyPanel)),
          _hardCurrencyPanel(std::move(hardCurrencyPanel)) {}

    std::shared_ptr<engine::Sprite> CurrencySprite(CurrencyType currencyType) const override {
        return currencyType == CurrencyType::SOFT ? _softCurrencyIcon : _hardCurrencyIcon;
    }
    std::shared_ptr<engine::Sprite> Panel(CurrencyType currencyType) const override {
        return currencyType == CurrencyType::SOFT ? _softCurrencyPanel : _hardCurrencyPanel;
    }

private:
    std::shared_ptr<engine::Sprite> _softCurrencyIcon;
    std::shared_ptr<engine::Sprite> _hardCurrencyIcon;
    std::shared_ptr<engine::Sprite> _softCurrencyPanel;
    std::shared_ptr<engine::Sprite> _hardCurrencyPanel;
};

}  // namespace game::Core::Currency
