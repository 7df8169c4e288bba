#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::OffersSystem {

// Fills the shop screen from the shop service (soft items, the daily cell, hard items, the opening
// tab), buys a tapped item through the offers service (not awaited: the counters show the result),
// gives the daily cell's hard currency for a rewarded advert once a day, and pops the screen on close.
// The last claim is the save package "DailyRewardedHardShop" (UTC; 30 days back when absent). A watched
// advert's currency and claim time belong to the player: given also when the shop closed meanwhile.
class ShopScreenController final
    : public engine::Uses<
          UI::Root::Screens::ShopScreen, engine::Optional<ShopService>, engine::Optional<IOffersService>,
          engine::Optional<Core::Services::Ads::IAdsMonetizationService>,
          engine::Optional<Core::Currency::ICurrencyService>,
          engine::Optional<Core::Services::Saving::ISavingService>,
          engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
          engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(ShopScreenController)

public:
    static constexpr const char* TIMER_SKIP_KEY = "skip_shop_rewarded_timer";
    static inline const Core::Services::Saving::SaveKey<engine::DateTime> DAILY_REWARDED_KEY{
        "DailyRewardedHardShop"};
    static constexpr const char* REWARDED_PLACEMENT = "shop_rewarded";

    void Initialize() override;
    void LateDispose() override;

    void HandlePurchase(const std::string& offerId);
    void HandleRewardedClick();
    void HandleClose();

    // The running claim, for tests.
    const engine::Task<void>& RewardedFlow() const noexcept { return _rewardedFlow; }

private:
    engine::Task<void> ClaimRewarded();
    // Shows the advert and, when watched to its reward, gives the currency and stores the claim; holds
    // what it needs, so it outlives the screen.
    static engine::Task<bool> WatchForReward(
        std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> ads, int amount,
        std::shared_ptr<Core::Currency::ICurrencyService> currency,
        std::shared_ptr<Core::Services::Saving::ISaveContainer<engine::DateTime>> lastClaim);
    void SetupRewarded();

    engine::Ref<UI::Root::Screens::ShopScreen> _screen;
    engine::Ref<UI::Root::Screens::RewardedShopItem> _rewardedItem;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<engine::DateTime>> _lastTimeRewardedGot;
    bool _skipRewadedTimer = false;
    engine::EventHandle _purchase;
    engine::EventHandle _close;
    bool _rewardedWired = false;
    bool _claiming = false;
    engine::Task<void> _rewardedFlow;
};

}  // namespace game::OffersSystem
