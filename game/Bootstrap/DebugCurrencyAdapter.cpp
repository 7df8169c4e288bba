#include "game/Bootstrap/DebugCurrencyAdapter.h"

#include <utility>

#include "game/Core/Currency/ICurrencyService.h"

namespace game::Bootstrap {

namespace {

Core::Currency::CurrencyType ToCurrency(Debugger::DebugCurrencyType type) {
    return type == Debugger::DebugCurrencyType::HARD ? Core::Currency::CurrencyType::HARD
                                                     : Core::Currency::CurrencyType::SOFT;
}

}  // namespace

DebugCurrencyAdapter::DebugCurrencyAdapter(std::shared_ptr<Core::Currency::ICurrencyService> currencyService)
    : _currencyService(std::move(currencyService)) {}

void DebugCurrencyAdapter::AddCurrency(Debugger::DebugCurrencyType type, int value) {
    _currencyService->AddCurrency(ToCurrency(type), value);
}

bool DebugCurrencyAdapter::TrySubtractCurrency(Debugger::DebugCurrencyType type, int value) {
    return _currencyService->TrySubtractCurrency(ToCurrency(type), value);
}

}  // namespace game::Bootstrap
