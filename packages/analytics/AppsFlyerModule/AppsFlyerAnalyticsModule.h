#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/async/Task.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerAttributionHandler.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignData.h"
#include "packages/analytics/Modules/IEventsTracker.h"
#include "packages/analytics/Modules/IProductViewTracker.h"
#include "packages/analytics/Modules/IPurchaseTracker.h"
#include "packages/analytics/Modules/IScreensTracker.h"
#include "packages/analytics/Modules/IUserIdTracker.h"

namespace game::Analytics::AppsFlyerModule {

// The attribution module: starts the current attribution SDK, forwards the permitted events to it and
// turns the install attribution (or a stored custom campaign) into user properties. Without an SDK it
// registers, sends nothing and does not wait: its attribution stays "NotFetchedByTimeout".
class AppsFlyerAnalyticsModule final : public Modules::IUserIdTracker,
                                       public Modules::IEventsTracker,
                                       public Modules::IScreensTracker,
                                       public Modules::IPurchaseTracker,
                                       public Modules::IProductViewTracker {
public:
    // Category -> permitted actions (an absent set permits every action of the category).
    using PermittedEvents = std::map<std::string, std::optional<std::set<std::string>>>;

    AppsFlyerAnalyticsModule() = default;

    // Registers this module (the caller's shared handle) with the hub.
    static void Initialize(const std::shared_ptr<AppsFlyerAnalyticsModule>& module, const std::string& appId,
                           const std::string& devKey, std::optional<PermittedEvents> permittedEvents,
                           int iosAttTimeout, bool anonymizeUser);

    void SetUserId(const std::string& userId) override;
    void TrackEvent(const std::string& category, const std::string& action, const EventParameters& parameters,
                    const std::optional<EventParameters>& options) override;

    // Applies the stored custom campaign, or waits up to `timeout` seconds for the attribution, logs it and
    // sets "af_status", "af_media_source", "af_campaign", "af_campaign_id" from it.
    engine::Task<void> FillAttribution(float timeout);

    void SetCustomAppsFlyerCampaign(const AppsFlyerCampaignData& campaignData);
    bool IsCustomAppsFlyerCampaign() const;
    void ApplyCustomAppsFlyerCampaign();

private:
    std::shared_ptr<AppsFlyerAttributionHandler> _afAttributionHandler =
        std::make_shared<AppsFlyerAttributionHandler>();
    std::optional<PermittedEvents> _permittedEvents;
    // Whether an attribution SDK was started, so that an answer can come at all.
    bool _sdkStarted = false;
};

}  // namespace game::Analytics::AppsFlyerModule
