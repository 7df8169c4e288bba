#pragma once

#include <string_view>

#include "engine/async/Task.h"

namespace game::Core::Services::Ads {

// The advert rules in front of the advert service: capped placements, the events of adverts shown at a
// placement, a temporary no-ads window that survives restarts, counted banner requests.
class IAdsMonetizationService {
public:
    virtual ~IAdsMonetizationService() = default;
    virtual void Bootstrap() = 0;
    virtual bool IsAdsEnabled() const = 0;
    virtual bool IsBannerActive() const = 0;
    virtual void SetAdsEnabled(bool isEnabled) = 0;
    // Opens or extends the temporary no-ads window by `hours`.
    virtual void DisableAdsTemp(double hours) = 0;
    // Counted: after two hides the first show keeps the banner hidden, the second shows it.
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
    // Shows an interstitial at `placement` when the advert rules let one show; true when it was shown.
    virtual engine::Task<bool> TryShowInterstitial(std::string_view placement) = 0;
    virtual engine::Task<bool> TryShowRewarded(std::string_view placement) = 0;
};

}  // namespace game::Core::Services::Ads
