#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Core/Currency/ICurrencyService.h"
#include "game/Debugger/IDebugCurrency.h"

namespace game::Bootstrap {

// Lets the debug menu change the balances through the game's currency service.
class DebugCurrencyAdapter final : public Debugger::IDebugCurrency {
public:
    using Inject = engine::Deps<Core::Currency::ICurrencyService>;
    explicit DebugCurrencyAdapter(std::shared_ptr<Core::Currency::ICurrencyService> currencyService);

    void AddCurrency(Debugger::DebugCurrencyType type, int value) override;
    bool TrySubtractCurrency(Debugger::DebugCurrencyType type, int value) override;

private:
    std::shared_ptr<Core::Currency::ICurrencyService> _currencyService;
};

}  // namespace game::Bootstrap
