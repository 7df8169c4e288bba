/*
 * Prices a shortfall of soft currency in hard currency and shows the offer in a pop-up. The
 * constructor settles the rate once and leaves it finite and above zero, because Exchange divides
 * by it. Each later request uses that rate.
 */
#include "game/Core/Currency/CurrencyExchanger.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace game::Core::Currency {

using UI::Root::PopUps::CurrencyExchangeScreen;
using UI::Root::PopUps::CurrencyExchangeScreenData;

CurrencyExchanger::CurrencyExchanger() {
    try {
        _currencyExchangeRate = Get<Services::RemoteConfig::IRemoteConfigService>()->Get(
            Services::RemoteConfig::RemoteKeys::CurrencyExchangeRate);
    } catch (const std::exception& error) {
        std::cout << "Cant parse remote setup for currency exchanger with message " << error.what() << ";"
                  << std::endl;
        _currencyExchangeRate = DEFAULT_EXCHANGE_RATE;
        std::cout << "Defaulting currency exchange rate set to ;" << _currencyExchangeRate << std::endl;
        return;
    }
    // A remote text that is not a number reads as 0: the exchange divides by the rate.
    if (!(_currencyExchangeRate > 0.0f) || !std::isfinite(_currencyExchangeRate)) {
        engine::Log::Warning("The currency exchange rate {0} is not above 0; the default rate {1} is used",
                             _currencyExchangeRate, DEFAULT_EXCHANGE_RATE);
        _currencyExchangeRate = DEFAULT_EXCHANGE_RATE;
    }
}

CurrencyExchangeScreenData CurrencyExchanger::Exchange(int requiredSoftValue, float rate) {
    CurrencyExchangeScreenData data;
    // 7 soft at rate 3 is 2.33, so 3 hard are asked. The soft amount is worked out from those 3,
    // giving 9 and not 7.
    data.RequiredHardAmout = engine::Mathf::CeilToInt(static_cast<float>(requiredSoftValue) / rate);
    data.ConvertedSoftAmount = engine::Mathf::CeilToInt(rate * static_cast<float>(data.RequiredHardAmout));
    return data;
}

void CurrencyExchanger::ShowCurrencyExchanger(int requiredSoftValue) {
    // A closed pop-up still counts until it is destroyed.
    if (_currencyExchangeScreen) {
        return;
    }
    const CurrencyExchangeScreenData data = Exchange(requiredSoftValue, _currencyExchangeRate);
    _currencyExchangeScreen = &Get<Navigation::Stack::StackNavigator>()->Push<CurrencyExchangeScreen>(
        CurrencyExchangeScreen::Bind(data));
}

}  // namespace game::Core::Currency
