#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/IShopService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::UI::Root::PopUps {

// The exchange pop-up's logic: the texts from the bound amounts when the pop-up is loaded; accept
// converts at once when the hard balance covers the price (soft added before hard taken) and closes
// the pop-up, and otherwise opens the shop on its hard-currency tab above the pop-up, which stays.
class CurrencyExchangeScreenController final
    : public engine::Uses<CurrencyExchangeScreen, Core::Currency::ICurrencyService,
                          engine::Optional<OffersSystem::IShopService>,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CurrencyExchangeScreenController)

public:
    void Initialize() override;
    void LateDispose() override;

    void HandleScreenLoaded();
    void HandleAccept();
    void HandleClose();

private:
    void Unsubscribe();

    engine::Ref<CurrencyExchangeScreen> _screen;
    engine::EventHandle _loaded;
    engine::EventHandle _accept;
    engine::EventHandle _close;
    bool _subscribed = false;
};

}  // namespace game::UI::Root::PopUps
