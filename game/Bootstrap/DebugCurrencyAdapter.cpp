/*
 * Forwards the debug menu's balance changes to the currency service, translating the menu's
 * currency type on the way, so both pass through the same calls as the game's own.
 */
#include "game/Bootstrap/DebugCurrencyAdapter.h"

#include <utility>

#include "game/Data/ICurrencyService.h"

namespace game::Bootstrap {

namespace {

Core::Currency::CurrencyType ToCurrency(Debugger::DebugCurrencyType type) {
    // Every type other than HARD is treated as SOFT.
    return type == Debugger::DebugCurrencyType::HARD ? Core::Currency::CurrencyType::HARD
                                                     : Core::Currency::CurrencyType::SOFT;
}

}  // namespace

void DebugCurrencyAdapter::AddCurrency(Debugger::DebugCurrencyType type, int value) {
    Get<Core::Currency::ICurrencyService>()->AddCurrency(ToCurrency(type), value);
}

bool DebugCurrencyAdapter::TrySubtractCurrency(Debugger::DebugCurrencyType type, int value) {
    return Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(ToCurrency(type), value);
}

}  // namespace game::Bootstrap
