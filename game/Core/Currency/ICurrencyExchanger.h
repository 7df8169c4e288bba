#pragma once

namespace game::Core::Currency {

// Offers hard currency for the soft currency a purchase lacks.
class ICurrencyExchanger {
public:
    virtual ~ICurrencyExchanger() = default;
    virtual void ShowCurrencyExchanger(int requiredSoftValue) = 0;
};

}  // namespace game::Core::Currency
