#pragma once

#include <memory>

#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Ads/IAdsAdapter.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/ISubscriptionService.h"

namespace game::Core::Services::Ads {

// The game's adverts over the mediation adapter. Interstitials keep their pacing (remote
// "interTimeoutInSeconds" since the last attempt and "interDelayAfterRewardInSeconds" since the last
// rewarded advert) and the global switch; rewarded adverts have neither and are counted. The banner shows
// only while adverts are on and remote "bannerEnabled" holds, and hides while a subscription pop-up is open.
class AdsService final : public engine::Uses<IAdsAdapter, RemoteConfig::IRemoteConfigService,
                                             OffersSystem::ISubscriptionService, engine::Preferences>,
                         public IAdsService,
                         public engine::IDisposable {
    ENGINE_TYPE_NAME(AdsService)

public:
    static constexpr const char* RewardsShownCountSaveId = "_QL_ANALYTICS/REWARDS_COUNT";

    engine::Event<>& ShowedAds() override { return _showedAds; }
    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _isBannerActive.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override;
    bool IsRewardedAvailable() const override;
    int RewardShownCount() const override;
    engine::Task<void> PreBootstrap() override;
    engine::Task<void> Bootstrap() override;
    engine::Task<bool> TryShowInterstitial() override;
    engine::Task<bool> TryShowRewarded() override;
    void ShowDebugMenu() override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Rect GetBannerLayout() const override;
    float GetBannerHeight() const override;
    void SetAdsEnabled(bool isEnabled) override;

    void Dispose() override;

private:
    int _interAfterRewardDelay = 15;
    int _interTimeOut = 15;
    bool _bannerEnabled = false;
    engine::DateTime _rewardedLastShowTime = engine::DateTime::MinValue();
    engine::DateTime _interLastShownTime = engine::DateTime::MinValue();
    engine::ReactiveProperty<bool> _isBannerActive{false};
    bool _isAdsEnabled = true;
    int _rewardShownCount = 0;
    engine::Event<> _showedAds;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::Core::Services::Ads
