/*
 * Reads and changes the currency balances that live inside a save package. Initialize fetches the
 * package, repairs negative amounts or fills in the defaults, and has to run before a balance can
 * be found. Each changing method checks its input, looks the entry up with Find and writes through
 * Change, which also raises the event. A refused change logs a warning and leaves the balance and
 * the listeners alone.
 */
#include "game/Core/Currency/CurrencyService.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"

namespace game::Core::Currency {

void CurrencyService::Initialize() {
    _savingCurrencies = Get<Services::Saving::ISavingService>()->GetPackage<SavedCurrencies>(
        CURRENCY_SAVING_KEY, std::nullopt);
    if (_savingCurrencies->Item().has_value()) {
        // A balance is never negative: the game refuses to set or leave one.
        for (Currency& balance : *_savingCurrencies->Item()) {
            if (balance.Amount < 0) {
                Get<Services::Saving::ISavingService>()->ReportDamaged(
                    CURRENCY_SAVING_KEY,
                    engine::Format("holds the {0} balance {1}; it reads as 0", balance.Type, balance.Amount));
                // The loop variable is a reference, so the zero lands in the package itself; it is
                // written after the report, which still needs the bad amount.
                balance.Amount = 0;
            }
        }
        // A stored list is kept as it is, even when entries are missing: the defaults are for a
        // package with no value.
        return;
    }
    _savingCurrencies->SetItem(
        std::vector<Currency>{{CurrencyType::HARD, DEFAULT_HARD}, {CurrencyType::SOFT, DEFAULT_SOFT}});
}

Currency* CurrencyService::Find(CurrencyType type) const {
    // Before Initialize there is no package, so amounts read 0 and changes are refused.
    if (!_savingCurrencies || !_savingCurrencies->Item().has_value()) {
        return nullptr;
    }
    for (Currency& balance : *_savingCurrencies->Item()) {
        if (balance.Type == type) {
            return &balance;
        }
    }
    return nullptr;
}

// Stores the amount before raising, so a handler that asks the service sees the new balance. The
// event is raised even if the amount is the same as before.
void CurrencyService::Change(Currency& balance, int value) {
    balance.Amount = value;
    _currencyChanged.Raise(balance.Type, value);
}

int CurrencyService::GetCurrencyAmount(CurrencyType type) const {
    const Currency* balance = Find(type);
    return balance ? balance->Amount : 0;
}

void CurrencyService::SetCurrency(CurrencyType type, int value) {
    if (value < 0) {
        engine::Log::Warning("Can't set a negative currency value: {0}", value);
        return;
    }
    Currency* balance = Find(type);
    if (balance == nullptr) {
        engine::Log::Warning("There is no {0} currency balance", type);
        return;
    }
    Change(*balance, value);
}

void CurrencyService::AddCurrency(CurrencyType type, int value) {
    if (value < 0) {
        engine::Log::Warning("Can't add a negative currency value: {0}", value);
        return;
    }
    Currency* balance = Find(type);
    if (balance == nullptr) {
        engine::Log::Warning("There is no {0} currency balance", type);
        return;
    }
    // The sum is taken in 64 bits because an int sum could overflow before the comparison:
    // 2147483645 + 5 gives 2147483650, which is above 2147483647 and refused.
    if (static_cast<std::int64_t>(balance->Amount) + value > std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Warning("Can't add {0} to the currency balance {1}: it would overflow", value,
                             balance->Amount);
        return;
    }
    Change(*balance, balance->Amount + value);
}

bool CurrencyService::TrySubtractCurrency(CurrencyType type, int value) {
    if (value < 0) {
        engine::Log::Warning("Can't subtract a negative currency value: {0}", value);
        return false;
    }
    Currency* balance = Find(type);
    if (balance == nullptr) {
        engine::Log::Warning("There is no {0} currency balance", type);
        return false;
    }
    // A rest of 0 is allowed, so a balance can be spent completely. With 20 held and 30 asked, the
    // rest is -10 and the warning names 10 as missing.
    const std::int64_t rest = static_cast<std::int64_t>(balance->Amount) - value;
    if (rest < 0) {
        engine::Log::Warning("There is not enough currency : {0}", -rest);
        return false;
    }
    Change(*balance, static_cast<int>(rest));
    return true;
}

int CurrencyService::GetRequiredSoftValue(int price) const {
    const std::int64_t rest = static_cast<std::int64_t>(GetCurrencyAmount(CurrencyType::SOFT)) - price;
    if (rest < 0) {
        const std::int64_t missing = -rest;
        // The cap matters for a negative balance: -5 against a price of 2147483647 lacks
        // 2147483652, more than an int holds.
        return missing > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                         : static_cast<int>(missing);
    }
    engine::Log::Warning("There is enough currency");
    return 0;
}

}  // namespace game::Core::Currency
