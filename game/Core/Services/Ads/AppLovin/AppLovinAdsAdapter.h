#pragma once

#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Configs/AdsConfig.h"
#include "game/Core/Services/Ads/AppLovin/AppLovinBanner.h"
#include "game/Core/Services/Ads/AppLovin/AppLovinFullscreenAd.h"
#include "game/Core/Services/Ads/IAdsAdapter.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"

namespace game::Core::Services::Ads {

// The adverts of the mediation SDK with header bidding. Initialize completes when the SDK reports
// itself started; then the interstitial and the rewarded advert load and the banner is prepared. A
// device without the SDK has no adverts: Initialize completes at once and every show answers false.
class AppLovinAdsAdapter final
    : public engine::Uses<Configs::AdsConfig, Analytics::IAnalyticsService, engine::Lifetime>,
      public IAdsAdapter {
    ENGINE_TYPE_NAME(AppLovinAdsAdapter)

public:
    ~AppLovinAdsAdapter() override;

    engine::Task<void> Initialize() override;
    engine::Task<bool> TryShowInterstitial() override;
    bool IsInterstitialAvailable() const override;
    engine::Task<bool> TryShowRewarded() override;
    bool IsRewardedAvailable() const override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Rect GetBannerLayout() const override;
    float GetAdaptiveBannerHeight() const override;
    void ShowDebugMenu() override;
    bool HasUserConsent() const override;

    AppLovinInterstitial* Interstitial() const { return _interstitial.get(); }
    AppLovinRewarded* Rewarded() const { return _rewarded.get(); }

private:
    vendors::ads::AdMediationSdk* Sdk() const;

    Configs::AdsUnitsIds _adsUnit;
    Configs::AdsUnitsIds _amazonAdsUnit;
    vendors::ads::AdMediationSdk* _sdk = nullptr;
    std::unique_ptr<AppLovinInterstitial> _interstitial;
    std::unique_ptr<AppLovinRewarded> _rewarded;
    std::unique_ptr<AppLovinBanner> _banner;
    engine::EventHandle _initialized;
};

}  // namespace game::Core::Services::Ads
