#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"

namespace game::Core::Services::Ads {

// The advert rules in front of the advert service. Placements listed in remote "restrictedAdsPlacements"
// are refused; an advert shown at a placement is reported. The temporary no-ads window ends at the instant
// stored in TEMP_TIME (Unix milliseconds, UTC) and is re-armed at every start; at its end it switches
// adverts on again only when it was the window that switched them off (never over a bought no-ads). An
// end that is not a number of the calendar's range is unreadable: no window.
class AdsMonetizationService final
    : public engine::Uses<IAdsService, RemoteConfig::IRemoteConfigService, Analytics::IAnalyticsService,
                          engine::Preferences, engine::Lifetime>,
      public IAdsMonetizationService {
    ENGINE_TYPE_NAME(AdsMonetizationService)

public:
    static constexpr const char* TEMP_TIME = "ADS_MONETIZATION/TEMP_TIME";

    ~AdsMonetizationService() override;

    void Bootstrap() override;
    bool IsAdsEnabled() const override;
    bool IsBannerActive() const override;
    void SetAdsEnabled(bool isEnabled) override;
    void DisableAdsTemp(double hours) override;
    void HideBanner() override;
    void ShowBanner() override;
    engine::Task<bool> TryShowInterstitial(std::string_view placement) override;
    engine::Task<bool> TryShowRewarded(std::string_view placement) override;
    // Without a placement: straight to the advert service.
    engine::Task<bool> TryShowInterstitial();
    engine::Task<bool> TryShowRewarded();

    bool IsPlacementAvailable(std::string_view placement) const;
    int BannerHideRequests() const { return _bannerHideRequests; }
    // The stored end of the window, or none when absent or unreadable.
    std::optional<engine::DateTime> StoredWindowEnd() const;

private:
    engine::DateTime GetWindowEnd() const;
    void EnableAdsAfterDelay(double milliseconds);
    engine::Task<> ReEnable(double milliseconds, engine::CancellationToken token);

    std::vector<std::string> _cappedPlacements;
    std::optional<engine::CancellationTokenSource> _adsEnablingCancellationTokenSource;
    int _bannerHideRequests = 0;
    // The window switched adverts off, and nothing else has set them since.
    bool _switchedOffByWindow = false;
};

}  // namespace game::Core::Services::Ads
