/*
 * Declares the service that owns the rules for currency balances, while the amounts themselves sit
 * in a container obtained from the saving service. Callers read and change them by type and follow
 * changes through one event.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Currency/Currency.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ICurrencyService.h"

namespace game::Core::Currency {

// Keeps both balances in the save package "SavingCurrency" (first run: hard 0, soft 500), changed in
// place and written with the other packages. A type without an entry reads 0 and cannot be changed.
class CurrencyService final : public engine::Uses<Services::Saving::ISavingService>,
                              public ICurrencyService,
                              public engine::IInitializable {
    ENGINE_TYPE_NAME(CurrencyService)

public:
    static constexpr int DEFAULT_HARD = 0;
    static constexpr int DEFAULT_SOFT = 500;

    using SavedCurrencies = std::optional<std::vector<Currency>>;
    // Under another key text Initialize would find none of the balances saved so far and start
    // from the defaults.
    static inline const Services::Saving::SaveKey<SavedCurrencies> CURRENCY_SAVING_KEY{"SavingCurrency"};

    void Initialize() override;

    // Carries the type and its new balance, not the difference.
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return _currencyChanged; }
    int GetCurrencyAmount(CurrencyType type) const override;
    void SetCurrency(CurrencyType type, int value) override;
    void AddCurrency(CurrencyType type, int value) override;
    // Returns true when the amount was taken; on false nothing has changed.
    bool TrySubtractCurrency(CurrencyType type, int value) override;
    int GetRequiredSoftValue(int price) const override;

private:
    // Points into the saved list, so the result must not be kept across anything that replaces or
    // resizes it.
    Currency* Find(CurrencyType type) const;
    // Does no checks: the caller has already validated the value.
    void Change(Currency& balance, int value);

    // Null until Initialize has run.
    std::shared_ptr<Services::Saving::ISaveContainer<SavedCurrencies>> _savingCurrencies;
    engine::Event<CurrencyType, int> _currencyChanged;
};

}  // namespace game::Core::Currency
