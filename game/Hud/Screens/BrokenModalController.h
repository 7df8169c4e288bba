#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/Screens/BrokenModalData.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// The broken modal's logic: the ride's picture, the repair timer's time left every frame and its time-up
// (repaired), a rewarded advert (repaired once earned), and hard currency: paid repairs, a shortfall
// answers "not repaired" and opens the shop on its hard-currency tab once the main screen is the game
// screen again. Without its repair timer (gone before the modal was made), or with one already up, the
// repair is due: the modal answers true at once.
class BrokenModalController final
    : public engine::Uses<Core::Services::Timers::ITimersService, Core::Currency::ICurrencyService,
                          Core::Services::Ads::IAdsService, UI::Root::Modals::BrokenModal, BrokenModalData,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
                          engine::Optional<OffersSystem::IShopService>, engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(BrokenModalController)

public:
    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

    // "{0:00}:{1:00}:{2:00}" of whole seconds: hours (not wrapped), minutes, seconds.
    static std::string FormatTimeLeft(int seconds);

    void Initialize() override;
    void LateDispose() override;

    void HandleTimeIsUp();
    void HandleRewardButtonClick();
    void HandleBuyButtonClick();

private:
    engine::Task<void> ShowRewarded();
    void RefreshTimer();

    engine::Ref<UI::Root::Modals::BrokenModal> _modal;
    std::shared_ptr<Core::Services::Timers::Timer> _timer;
    engine::EventHandle _timeIsUp;
    engine::EventHandle _reward;
    engine::EventHandle _buy;
    std::shared_ptr<engine::IDisposable> _disposable;
    bool _subscribed = false;
};

}  // namespace game::Screens
