#pragma once

#include <memory>
#include <optional>
#include <string>

#include "packages/analytics/Modules/IEventsTracker.h"
#include "packages/analytics/Modules/IPurchaseTracker.h"
#include "packages/analytics/Modules/IScreensTracker.h"
#include "packages/analytics/Modules/IUserIdTracker.h"
#include "packages/analytics/Modules/IUserPropsTracker.h"

namespace game::Analytics::TallixModule {

// The module of the services SDK's event tracker (OrbexSdk::Tallix): events go as "<category>_<action>"
// with their parameters, user properties as they are, the user id as the property "user_id".
class TallixAnalyticsModule final : public Modules::IUserIdTracker,
                                    public Modules::IUserPropsTracker,
                                    public Modules::IEventsTracker,
                                    public Modules::IScreensTracker,
                                    public Modules::IPurchaseTracker {
public:
    TallixAnalyticsModule() = default;

    // Starts the event tracker, then registers this module (the caller's shared handle) with the hub.
    static void Initialize(const std::shared_ptr<TallixAnalyticsModule>& module);

    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const engine::JsonValue& value) override;
    void TrackEvent(const std::string& category, const std::string& action, const EventParameters& parameters,
                    const std::optional<EventParameters>& options) override;
};

}  // namespace game::Analytics::TallixModule
