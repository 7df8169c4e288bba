#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packages/analytics/Modules/IEventsTracker.h"
#include "packages/analytics/Modules/IPurchaseTracker.h"
#include "packages/analytics/Modules/IScreensTracker.h"
#include "packages/analytics/Modules/IUserIdTracker.h"
#include "packages/analytics/Modules/IUserPropsTracker.h"
#include "vendors/analytics/Parameter.h"

namespace game::Analytics::FirebaseModule {

// The app-analytics module: events go to the current app-analytics SDK as "<category>_<action>" with
// their parameters (whole numbers as 64-bit integers, fractions as doubles, texts as they are, anything
// else as its text), user ids and properties (as text) likewise. Without an SDK they go nowhere.
class FirebaseAnalyticsModule final : public Modules::IUserIdTracker,
                                      public Modules::IUserPropsTracker,
                                      public Modules::IEventsTracker,
                                      public Modules::IScreensTracker,
                                      public Modules::IPurchaseTracker {
public:
    FirebaseAnalyticsModule() = default;

    // Registers this module (the caller's shared handle) with the hub.
    static void Initialize(const std::shared_ptr<FirebaseAnalyticsModule>& module);

    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const engine::JsonValue& value) override;
    void TrackEvent(const std::string& category, const std::string& action, const EventParameters& parameters,
                    const std::optional<EventParameters>& options) override;

    static std::vector<vendors::analytics::Parameter> ObjDicToParamsArray(const EventParameters& parameters);
};

}  // namespace game::Analytics::FirebaseModule
