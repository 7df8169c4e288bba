#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignData.h"
#include "packages/analytics/EventParameters.h"

namespace game::Core::Services::Analytics {

using EventParameters = game::Analytics::EventParameters;

// The one way the game sends analytics events and user properties.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Starts the analytics modules; events tracked before it ends are sent, in order, at its end.
    virtual engine::Task<void> Bootstrap(bool isStrict) = 0;
    virtual void TrackEvent(const std::string& category, const std::string& action,
                            std::optional<EventParameters> parameters = std::nullopt,
                            std::optional<EventParameters> options = std::nullopt) = 0;
    virtual void SetUserProperty(const std::string& key, const engine::JsonValue& value) = 0;
    virtual void SetUserId(const std::string& key) = 0;
    // The app-analytics instance id; empty when it cannot be had.
    virtual engine::Task<std::string> GetFirebaseAppInstanceID() = 0;
    virtual void SetAppsFlyerCampaign(
        const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData& data) = 0;
    // Writes the events and properties tracked so far into the preferences store now, instead of a
    // moment later, so that the next save of the store keeps them (focus loss, quit).
    virtual void FlushPendingSaves() {}
};

}  // namespace game::Core::Services::Analytics
