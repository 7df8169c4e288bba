#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenData.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Core::Currency {

// Opens the currency exchange pop-up on the game screen stack, one at a time, at the remote rate
// (soft currency per hard currency, read once when made; 0.5 when it cannot be read or is not above 0).
class CurrencyExchanger final
    : public engine::Uses<
          engine::Id<Navigation::Stack::StackNavigator, NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
          Services::RemoteConfig::IRemoteConfigService>,
      public ICurrencyExchanger {
    ENGINE_TYPE_NAME(CurrencyExchanger)

public:
    static constexpr float DEFAULT_EXCHANGE_RATE = 0.5f;

    CurrencyExchanger();

    // Does nothing while the pop-up opened last still exists.
    void ShowCurrencyExchanger(int requiredSoftValue) override;

    float ExchangeRate() const noexcept { return _currencyExchangeRate; }
    // The hard currency asked for the soft currency missing (both rounded up) at `rate`.
    static UI::Root::PopUps::CurrencyExchangeScreenData Exchange(int requiredSoftValue, float rate);

private:
    engine::Ref<UI::Root::PopUps::CurrencyExchangeScreen> _currencyExchangeScreen;
    float _currencyExchangeRate = DEFAULT_EXCHANGE_RATE;
};

}  // namespace game::Core::Currency
