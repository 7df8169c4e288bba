#pragma once

namespace game::Debugger {

// The currency types the debug menu changes; the values are those of the game's currency types.
enum class DebugCurrencyType { HARD = 1, SOFT = 2 };

// What the debug menu asks of the currency service: add, or take when the balance covers it.
class IDebugCurrency {
public:
    virtual ~IDebugCurrency() = default;
    virtual void AddCurrency(DebugCurrencyType type, int value) = 0;
    // False, changing nothing, when the balance is too low.
    virtual bool TrySubtractCurrency(DebugCurrencyType type, int value) = 0;
};

}  // namespace game::Debugger
