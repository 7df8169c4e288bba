/*
 * Carries one banner placement from the header bid to the screen. The constructor subscribes to
 * the SDK's banner events, PreparePlacement stores the unit id and asks for a bid, and the bid's
 * answer, good or bad, leads to Create. Show, Hide and Layout work on the stored unit id, so
 * PreparePlacement has to come first.
 */
#include "game/Core/Services/Ads/AppLovin/AppLovinBanner.h"

#include "engine/core/Log.h"
#include "vendors/ads/BannerAdRequest.h"

namespace game::Core::Services::Ads {

using vendors::ads::AdInfo;
using vendors::ads::AdMediationSdk;

AppLovinBanner::AppLovinBanner(std::shared_ptr<Analytics::IAnalyticsService> analyticsService,
                               AdMediationSdk& sdk, engine::CancellationToken lifetime)
    : BaseAppLovinAd(std::move(analyticsService), sdk), _lifetime(std::move(lifetime)) {
    // The event passes the unit it concerns, so the handlers here ignore other banner units.
    const auto loaded = sdk.Banner.OnAdLoadedEvent.Add([this](const std::string& unit, const AdInfo&) {
        if (unit == _unitId) {
            Send("banner_loaded");
        }
    });
    const auto clicked = sdk.Banner.OnAdClickedEvent.Add([this](const std::string& unit, const AdInfo&) {
        if (unit == _unitId) {
            engine::Log::Info("ApplovinAdsAdapter: banner clicked");
            Send("banner_clicked");
        }
    });
    const auto revenue =
        sdk.Banner.OnAdRevenuePaidEvent.Add([this](const std::string& unit, const AdInfo& info) {
            if (unit == _unitId) {
                ReportRevenue(unit, info);
            }
        });
    // The removal takes the SDK as an argument instead of keeping a reference. The destructor can
    // then skip it when Sdk() gives null, rather than touch an SDK that has gone.
    _unregister.push_back([loaded, clicked, revenue](AdMediationSdk& owner) {
        owner.Banner.OnAdLoadedEvent.Remove(loaded);
        owner.Banner.OnAdClickedEvent.Remove(clicked);
        owner.Banner.OnAdRevenuePaidEvent.Remove(revenue);
    });
}

AppLovinBanner::~AppLovinBanner() {
    if (AdMediationSdk* sdk = Sdk()) {
        for (auto& unregister : _unregister) {
            unregister(*sdk);
        }
    }
}

void AppLovinBanner::PreparePlacement(const Configs::AdsUnitsIds& unitsIds,
                                      const Configs::AdsUnitsIds& amazonUnitsIds) {
    // Stored before the request, because the bid callbacks and Create read it.
    _unitId = unitsIds.bannerId;
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        return;
    }
    const bool tablet = sdk->IsTablet();
    // Each callback keeps its own copy of the token and tests it before touching this, since a bid
    // may be answered after the lifetime has ended.
    const engine::CancellationToken lifetime = _lifetime;
    try {
        // On a tablet both the size and the bidding unit change, to 728 x 90 and tabletBannerId.
        // The mediation unit stays bannerId on every device.
        vendors::ads::BannerAdRequest(tablet ? 728 : 320, tablet ? 90 : 50,
                                      tablet ? amazonUnitsIds.tabletBannerId : amazonUnitsIds.bannerId)
            .Load(
                [this, lifetime](const vendors::ads::BidResponse& response) {
                    if (lifetime.IsCancellationRequested()) {
                        return;
                    }
                    if (AdMediationSdk* current = Sdk()) {
                        // Attached before Create, so the bid is already in place when the banner
                        // is made.
                        current->SetBannerLocalExtraParameter(_unitId, "amazon_ad_response", response);
                    }
                    Create();
                },
                [this, lifetime](const vendors::ads::BidError& error) {
                    if (lifetime.IsCancellationRequested()) {
                        return;
                    }
                    if (AdMediationSdk* current = Sdk()) {
                        current->SetBannerLocalExtraParameter(_unitId, "amazon_ad_error", error);
                    }
                    // A failed bid does not cost the banner: the mediation gets the error and the
                    // banner is created all the same.
                    Create();
                });
    } catch (const std::exception&) {
        // If the request throws, the banner is created without any bid data.
        Create();
    }
}

void AppLovinBanner::Create() {
    AdMediationSdk* sdk = Sdk();
    if (!sdk) {
        return;
    }
    sdk->CreateBanner(_unitId, vendors::ads::BannerPosition::TopCenter);
    sdk->SetBannerExtraParameter(_unitId, "adaptive_banner", "true");
    sdk->SetBannerBackgroundColor(_unitId, engine::Color(1, 1, 1, 1));
}

void AppLovinBanner::Show() {
    Send("banner_shown");
    if (AdMediationSdk* sdk = Sdk()) {
        sdk->ShowBanner(_unitId);
    }
}

void AppLovinBanner::Hide() {
    if (AdMediationSdk* sdk = Sdk()) {
        sdk->HideBanner(_unitId);
    }
}

engine::Rect AppLovinBanner::Layout() const {
    AdMediationSdk* sdk = Sdk();
    return sdk ? sdk->GetBannerLayout(_unitId) : engine::Rect();
}

}  // namespace game::Core::Services::Ads
