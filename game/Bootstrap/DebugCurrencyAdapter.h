#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Data/ICurrencyService.h"
#include "game/Debugger/IDebugCurrency.h"

namespace game::Bootstrap {

// Lets the debug menu change the balances through the game's currency service.
class DebugCurrencyAdapter final : public engine::Uses<Core::Currency::ICurrencyService>,
                                   public Debugger::IDebugCurrency {
public:
    void AddCurrency(Debugger::DebugCurrencyType type, int value) override;
    bool TrySubtractCurrency(Debugger::DebugCurrencyType type, int value) override;

private:
};

}  // namespace game::Bootstrap
