/*
 * Separates the advert service from a concrete SDK: start-up and shows are awaited as tasks, while
 * the other calls answer directly.
 */
#pragma once

#include "engine/async/Task.h"
#include "engine/math/Rect.h"

namespace game::Core::Services::Ads {

// Everything the advert service asks of the mediation SDK.
class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;

    virtual engine::Task<void> Initialize() = 0;
    virtual engine::Task<bool> TryShowInterstitial() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    // The answer concerns the reward: an advert that was shown but closed too early gives false.
    virtual engine::Task<bool> TryShowRewarded() = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual engine::Rect GetBannerLayout() const = 0;
    virtual float GetAdaptiveBannerHeight() const = 0;
    virtual void ShowDebugMenu() = 0;
    virtual bool HasUserConsent() const = 0;
};

}  // namespace game::Core::Services::Ads
