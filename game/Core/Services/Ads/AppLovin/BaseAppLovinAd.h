#pragma once

#include <memory>
#include <string>

#include "game/Core/Services/Ads/AppLovin/AdFormat.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "vendors/ads/AdInfo.h"
#include "vendors/ads/AdMediationSdk.h"

namespace game::Core::Services::Ads {

// One advert kind of the mediation SDK. Its events go to analytics under EVENTS_CATEGORY without
// parameters; every paid impression is reported as ("ad", "impression") and ("custom_ad", "impression").
class BaseAppLovinAd {
public:
    static constexpr const char* EVENTS_CATEGORY = "applovin";

    BaseAppLovinAd(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                   vendors::ads::AdMediationSdk& sdk);
    virtual ~BaseAppLovinAd() = default;
    BaseAppLovinAd(const BaseAppLovinAd&) = delete;
    BaseAppLovinAd& operator=(const BaseAppLovinAd&) = delete;

    virtual AdFormat Format() const = 0;

protected:
    void Send(const std::string& action) const;
    void ReportRevenue(const std::string& unitId, const vendors::ads::AdInfo& info) const;
    // The SDK this advert was made with, while it is still the device's current one.
    vendors::ads::AdMediationSdk* Sdk() const;

    std::shared_ptr<Analytics::IAnalyticsService> _analyticsService;

private:
    vendors::ads::AdMediationSdk* _sdk;
};

}  // namespace game::Core::Services::Ads
