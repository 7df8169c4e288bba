/*
 * Forwards user ids, user properties and events to the app-analytics SDK. The SDK is looked up at
 * each call and not kept, so registration can come before an SDK exists; calls made until then are
 * dropped. Events pass through ObjDicToParamsArray, which picks a typed parameter for each value.
 */
#include "packages/analytics/FirebaseModule/FirebaseAnalyticsModule.h"

#include <vector>

#include "packages/analytics/Analytics.h"
#include "packages/analytics/ValueText.h"
#include "vendors/analytics/AppAnalyticsSdk.h"

namespace game::Analytics::FirebaseModule {

void FirebaseAnalyticsModule::Initialize(const std::shared_ptr<FirebaseAnalyticsModule>& module) {
    Analytics::RegisterAnalyticsModule(module);
}

void FirebaseAnalyticsModule::SetUserId(const std::string& userId) {
    if (auto* sdk = vendors::analytics::AppAnalyticsSdk::Current()) {
        sdk->SetUserId(userId);
    }
}

void FirebaseAnalyticsModule::SetUserProperty(const std::string& name, const engine::JsonValue& value) {
    if (auto* sdk = vendors::analytics::AppAnalyticsSdk::Current()) {
        sdk->SetUserProperty(name, ValueText(value));
    }
}

// No category or action filter applies here, and the options are ignored.
void FirebaseAnalyticsModule::TrackEvent(const std::string& category, const std::string& action,
                                         const EventParameters& parameters,
                                         const std::optional<EventParameters>& /*options*/) {
    auto* sdk = vendors::analytics::AppAnalyticsSdk::Current();
    if (!sdk) {
        return;
    }
    sdk->LogEvent(category + "_" + action, ObjDicToParamsArray(parameters));
}

// Gives one parameter per entry, in the order of the table: {"level": 3, "ratio": 0.5, "map":
// "north"} becomes the integer 3, the double 0.5 and the text "north". The cast fixes the
// integer's type at 64 bits, whatever AsInt returns.
std::vector<vendors::analytics::Parameter> FirebaseAnalyticsModule::ObjDicToParamsArray(
    const EventParameters& parameters) {
    std::vector<vendors::analytics::Parameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        if (value.IsInt()) {
            converted.emplace_back(name, static_cast<std::int64_t>(value.AsInt()));
        } else if (value.IsFloat()) {
            converted.emplace_back(name, value.AsNumber());
        } else {
            converted.emplace_back(name, ValueText(value));
        }
    }
    return converted;
}

}  // namespace game::Analytics::FirebaseModule
