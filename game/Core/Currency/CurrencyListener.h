#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/ui/Text.h"
#include "game/Data/CurrencyType.h"
#include "game/Data/ICurrencyService.h"

namespace game::Core::Currency {

// Shows one balance in a text field, from its start until it is destroyed.
class CurrencyListener final : public engine::Uses<ICurrencyService>, public engine::Component {
    ENGINE_COMPONENT(CurrencyListener)

public:
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CurrencyListener);

    void HandleCurrencyChanged(CurrencyType type, int amount);

private:
    CurrencyType _currencyType = CurrencyType::SOFT;
    engine::Ref<engine::ui::Text> _currencyText;
    bool _subscribed = false;
};

}  // namespace game::Core::Currency
