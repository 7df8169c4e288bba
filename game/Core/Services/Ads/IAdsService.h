#pragma once

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Core::Services::Ads {

// The game's adverts: the mediation SDK behind an adapter, the global switch, the interstitial pacing,
// the rewarded count and the banner.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    // Raised after every interstitial or rewarded advert that was shown.
    virtual engine::Event<>& ShowedAds() = 0;
    virtual bool IsAdsEnabled() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardedAvailable() const = 0;
    // Read from the preferences store each time.
    virtual int RewardShownCount() const = 0;
    // Completes when the ad-mediation adapter has finished its own start.
    virtual engine::Task<void> PreBootstrap() = 0;
    // Reads the advert rules and shows the banner when they allow it; completes at once.
    virtual engine::Task<void> Bootstrap() = 0;
    virtual engine::Task<bool> TryShowInterstitial() = 0;
    virtual engine::Task<bool> TryShowRewarded() = 0;
    virtual void ShowDebugMenu() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The banner's rectangle in screen pixels (origin top left).
    virtual engine::Rect GetBannerLayout() const = 0;
    // The adaptive banner height for the full screen width, in density-independent pixels.
    virtual float GetBannerHeight() const = 0;
    virtual void SetAdsEnabled(bool isEnabled) = 0;
};

}  // namespace game::Core::Services::Ads
