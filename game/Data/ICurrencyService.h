#pragma once

#include "engine/core/Event.h"
#include "game/Data/CurrencyType.h"

namespace game::Core::Currency {

// The hard and soft balances: every change of a balance in the game goes through here, and listeners
// hear (type, new balance) after each one. Balances never go below zero or wrap.
class ICurrencyService {
public:
    virtual ~ICurrencyService() = default;

    virtual engine::Event<CurrencyType, int>& CurrencyChanged() = 0;
    virtual int GetCurrencyAmount(CurrencyType type) const = 0;
    // A negative value is refused with a warning.
    virtual void SetCurrency(CurrencyType type, int value) = 0;
    // A negative value, or one that would overflow the balance, is refused with a warning.
    virtual void AddCurrency(CurrencyType type, int value) = 0;
    // Subtracts when the balance suffices; false, with a warning and no change, otherwise.
    virtual bool TrySubtractCurrency(CurrencyType type, int value) = 0;
    // The soft currency still missing for the price; 0 when the soft balance covers it.
    virtual int GetRequiredSoftValue(int price) const = 0;
};

}  // namespace game::Core::Currency
