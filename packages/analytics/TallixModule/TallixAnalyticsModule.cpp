/*
 * Adapts the hub's calls to the static Tallix interface and keeps no state of its own. Values are
 * passed on as JSON, without the conversion to text that the other modules use.
 */
#include "packages/analytics/TallixModule/TallixAnalyticsModule.h"

#include "packages/analytics/Analytics.h"
#include "packages/services-sdk/Tallix/Tallix.h"

namespace game::Analytics::TallixModule {

// Tallix is initialized before the module is registered, so that calls routed by the hub find it
// ready.
void TallixAnalyticsModule::Initialize(const std::shared_ptr<TallixAnalyticsModule>& module) {
    OrbexSdk::Tallix::Tallix::Initialize();
    Analytics::RegisterAnalyticsModule(module);
}

// The id travels as an ordinary property, so a SetUserProperty call named "user_id" would write to
// the same name.
void TallixAnalyticsModule::SetUserId(const std::string& userId) {
    OrbexSdk::Tallix::Tallix::SetUserProperty("user_id", userId);
}

void TallixAnalyticsModule::SetUserProperty(const std::string& name, const engine::JsonValue& value) {
    OrbexSdk::Tallix::Tallix::SetUserProperty(name, value);
}

void TallixAnalyticsModule::TrackEvent(const std::string& category, const std::string& action,
                                       const EventParameters& parameters,
                                       const std::optional<EventParameters>& /*options*/) {
    // Copies the table into a JSON object, so numbers and nested values keep their kind; an event
    // without parameters sends an empty object.
    engine::JsonValue params = engine::JsonValue::MakeObject();
    for (const auto& [name, value] : parameters) {
        params.Append(name, value);
    }
    OrbexSdk::Tallix::Tallix::TrackEvent(category + "_" + action, std::move(params));
}

}  // namespace game::Analytics::TallixModule
