/*
 * Declares the service that stands between the game's calls and the static analytics facade. One
 * flag decides whether an event is held or sent; Bootstrap raises it near its end and nothing
 * lowers it. The attribution module pointer is set earlier, in the middle of the start, and
 * separately decides whether a campaign override is applied or kept.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/prefs/Preferences.h"
#include "game/Configs/AnalyticsConfig.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerAnalyticsModule.h"

namespace game::Core::Services::Analytics {

// Starts the event-tracker, attribution and app-analytics modules, holds the events tracked before
// that has finished, and logs every event it sends.
class AnalyticsService final : public engine::Uses<Configs::AnalyticsConfig, engine::Preferences>,
                               public IAnalyticsService {
    ENGINE_TYPE_NAME(AnalyticsService)

public:
    // Switches the log line alone; events are sent either way.
    static constexpr bool IS_ENABLED_DEBUG = true;
    // Passed to the attribution wait inside Bootstrap. Events stay held during that wait.
    static constexpr float ATTRIBUTION_TIMEOUT_SECONDS = 8.0f;
    static constexpr int IOS_ATT_TIMEOUT = 30;

    ~AnalyticsService() override;

    engine::Task<void> Bootstrap(bool isStrict) override;
    void TrackEvent(const std::string& category, const std::string& action,
                    std::optional<EventParameters> parameters = std::nullopt,
                    std::optional<EventParameters> options = std::nullopt) override;
    void SetUserProperty(const std::string& key, const engine::JsonValue& value) override;
    void SetUserId(const std::string& key) override;
    engine::Task<std::string> GetFirebaseAppInstanceID() override;
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData& data) override;
    void FlushPendingSaves() override;

    // Still false while Bootstrap is suspended; it turns true just before the held events go out.
    bool IsInitialized() const { return _isInitialized; }

    // The log line of one event.
    static std::string FormatEventLog(const std::string& category, const std::string& action,
                                      const std::optional<EventParameters>& parameters,
                                      const std::optional<EventParameters>& options);

private:
    // Owns copies of the strings, because the caller's references may be gone by the time the
    // event is sent. The optionals keep "absent" apart from "empty".
    struct HeldEvent {
        std::string category;
        std::string action;
        std::optional<EventParameters> parameters;
        std::optional<EventParameters> options;
    };

    // Does not look at the initialized flag; the callers decide when sending is allowed.
    void Send(const std::string& category, const std::string& action,
              std::optional<EventParameters> parameters, std::optional<EventParameters> options);

    Configs::AnalyticsKeys _keys;
    // Null until Bootstrap creates it.
    std::shared_ptr<game::Analytics::AppsFlyerModule::AppsFlyerAnalyticsModule> _afam;
    bool _isInitialized = false;
    // A campaign override set before the start, applied when the attribution module exists.
    std::optional<game::Analytics::AppsFlyerModule::AppsFlyerCampaignData> _pendingCampaign;
    std::vector<HeldEvent> _deferredEventsPull;
    // Empty means not known yet.
    std::string _firebaseAppInstanceID;
};

}  // namespace game::Core::Services::Analytics
