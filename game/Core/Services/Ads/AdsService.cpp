/*
 * Applies the game's advert rules on top of an adapter that does the actual showing. PreBootstrap
 * starts that adapter; Bootstrap replaces the default pacing and banner settings with remote ones
 * and ties the banner to the subscription pop-up. Both show methods await the adapter and raise
 * the same event on success. They also share timestamps, through which a rewarded advert holds
 * back a later interstitial.
 */
#include "game/Core/Services/Ads/AdsService.h"

#include <limits>

#include "engine/core/Clock.h"

namespace game::Core::Services::Ads {

using RemoteConfig::RemoteKeys;

namespace {

// Clamps before narrowing: with a 32-bit int, 3000000000 becomes 2147483647 instead of wrapping to
// a negative delay.
int ToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

engine::Task<void> AdsService::PreBootstrap() {
    auto adapter = Get<IAdsAdapter>();
    co_await adapter->Initialize();
}

engine::Task<void> AdsService::Bootstrap() {
    auto* remote = Get<RemoteConfig::IRemoteConfigService>().get();
    _interAfterRewardDelay = ToInt(remote->Get(RemoteKeys::InterDelayAfterRewardInSeconds));
    _interTimeOut = ToInt(remote->Get(RemoteKeys::InterTimeoutInSeconds));
    _bannerEnabled = remote->Get(RemoteKeys::BannerEnabled);
    _rewardShownCount = Get<engine::Preferences>()->GetInt(RewardsShownCountSaveId, 0);
    // A repeated Bootstrap drops the earlier subscription, so one pop-up change does not drive the
    // banner twice.
    if (_disposable) {
        _disposable->Dispose();
    }
    _disposable =
        Get<OffersSystem::ISubscriptionService>()->IsOpenedSubscriptionPopUp().AsObservable().Subscribe(
            [this](bool isOpened) {
                if (isOpened) {
                    HideBanner();
                } else {
                    ShowBanner();
                }
            });
    return engine::Task<void>::Completed();
}

void AdsService::Dispose() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

bool AdsService::IsInterstitialAvailable() const {
    return Get<IAdsAdapter>()->IsInterstitialAvailable();
}

bool AdsService::IsRewardedAvailable() const {
    return Get<IAdsAdapter>()->IsRewardedAvailable();
}

// Reads the store rather than _rewardShownCount, so the answer does not depend on Bootstrap having
// run.
int AdsService::RewardShownCount() const {
    return Get<engine::Preferences>()->GetInt(RewardsShownCountSaveId, 0);
}

engine::Task<bool> AdsService::TryShowInterstitial() {
    const engine::DateTime now = engine::Clock::Now();
    const double sinceReward = (now - _rewardedLastShowTime).TotalSeconds();
    const double sinceInter = (now - _interLastShownTime).TotalSeconds();
    // With both delays at 15, 10 seconds is refused and exactly 15 passes. A refusal returns
    // before the timestamp is written, so asking too early does not extend the pause.
    if (sinceReward < _interAfterRewardDelay || sinceInter < _interTimeOut || !_isAdsEnabled) {
        co_return false;
    }
    // An attempt that finds nothing loaded restarts the pause too.
    _interLastShownTime = now;
    auto adapter = Get<IAdsAdapter>();
    const bool shown = co_await adapter->TryShowInterstitial();
    if (!shown) {
        co_return false;
    }
    _showedAds.Raise();
    co_return true;
}

engine::Task<bool> AdsService::TryShowRewarded() {
    auto adapter = Get<IAdsAdapter>();
    const bool shown = co_await adapter->TryShowRewarded();
    if (!shown) {
        co_return false;
    }
    _showedAds.Raise();
    // Taken after the await, so the pause runs from the end of the rewarded advert, not from its
    // start.
    _rewardedLastShowTime = engine::Clock::Now();
    ++_rewardShownCount;
    Get<engine::Preferences>()->SetInt(RewardsShownCountSaveId, _rewardShownCount);
    co_return true;
}

void AdsService::ShowDebugMenu() {
    Get<IAdsAdapter>()->ShowDebugMenu();
}

void AdsService::ShowBanner() {
    if (!_isAdsEnabled || !_bannerEnabled) {
        return;
    }
    _isBannerActive.SetValue(true);
    Get<IAdsAdapter>()->ShowBanner();
}

void AdsService::HideBanner() {
    _isBannerActive.SetValue(false);
    Get<IAdsAdapter>()->HideBanner();
}

engine::Rect AdsService::GetBannerLayout() const {
    return Get<IAdsAdapter>()->GetBannerLayout();
}

float AdsService::GetBannerHeight() const {
    return Get<IAdsAdapter>()->GetAdaptiveBannerHeight();
}

// Switching on only sets the flag; the banner returns with the next ShowBanner call.
void AdsService::SetAdsEnabled(bool isEnabled) {
    _isAdsEnabled = isEnabled;
    if (!isEnabled) {
        HideBanner();
    }
}

}  // namespace game::Core::Services::Ads
