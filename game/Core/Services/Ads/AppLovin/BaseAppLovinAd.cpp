/*
 * Passes advert events and paid impressions on to analytics, and hands out the mediation SDK only
 * while it is still the current one.
 */
#include "game/Core/Services/Ads/AppLovin/BaseAppLovinAd.h"

namespace game::Core::Services::Ads {

BaseAppLovinAd::BaseAppLovinAd(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                               vendors::ads::AdMediationSdk& sdk)
    : _analyticsService(std::move(analyticsService)), _sdk(&sdk) {}

// Compares pointers without reading through `_sdk`, so once another SDK or none is current the
// answer is null; callers have to test it before each use.
vendors::ads::AdMediationSdk* BaseAppLovinAd::Sdk() const {
    return vendors::ads::AdMediationSdk::Current() == _sdk ? _sdk : nullptr;
}

void BaseAppLovinAd::Send(const std::string& action) const {
    _analyticsService->TrackEvent(EVENTS_CATEGORY, action);
}

// Both events share one parameter set, and the revenue goes out as the SDK gives it, labelled USD
// with no conversion.
void BaseAppLovinAd::ReportRevenue(const std::string& unitId, const vendors::ads::AdInfo& info) const {
    const Analytics::EventParameters parameters = {{"ad_platform", "AppLovinMAX"},
                                                   {"ad_source", info.NetworkName},
                                                   {"ad_unit_name", unitId},
                                                   {"ad_format", ToString(Format())},
                                                   {"currency", "USD"},
                                                   {"value", info.Revenue}};
    _analyticsService->TrackEvent("ad", "impression", parameters);
    _analyticsService->TrackEvent("custom_ad", "impression", parameters);
}

}  // namespace game::Core::Services::Ads
