/*
 * Connects the analytics hub to the attribution SDK in two directions. Outbound, the user id and
 * the events that pass a category and action filter go to the SDK, which is looked up again at
 * each call. Inbound, the SDK answers into a shared handler, and FillAttribution awaits that
 * handler and hands the result to the hub as user properties. A stored custom campaign takes
 * precedence and skips the wait. Initialize has to come before FillAttribution, since it decides
 * whether there is an answer to wait for.
 */
#include "packages/analytics/AppsFlyerModule/AppsFlyerAnalyticsModule.h"

#include <tsl/ordered_map.h>

#include "engine/core/Log.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignStorage.h"
#include "packages/analytics/ValueText.h"
#include "vendors/attribution/AttributionSdk.h"

namespace game::Analytics::AppsFlyerModule {

// Needs a non-null `module`. The filter is stored before registration, so the hub cannot route an
// event to a module that would still let everything through. The handler goes in with InitSdk,
// ahead of StartSdk, so that it is in place when answers begin to arrive.
void AppsFlyerAnalyticsModule::Initialize(const std::shared_ptr<AppsFlyerAnalyticsModule>& module,
                                          const std::string& appId, const std::string& devKey,
                                          std::optional<PermittedEvents> permittedEvents,
                                          int /*iosAttTimeout*/, bool anonymizeUser) {
    module->_permittedEvents = std::move(permittedEvents);
    if (auto* sdk = vendors::attribution::AttributionSdk::Current()) {
        sdk->InitSdk(devKey, appId, module->_afAttributionHandler);
        sdk->AnonymizeUser(anonymizeUser);
        sdk->StartSdk();
        module->_sdkStarted = true;
    }
    Analytics::RegisterAnalyticsModule(module);
}

void AppsFlyerAnalyticsModule::SetUserId(const std::string& userId) {
    if (auto* sdk = vendors::attribution::AttributionSdk::Current()) {
        sdk->SetCustomerUserId(userId);
    }
}

void AppsFlyerAnalyticsModule::TrackEvent(const std::string& category, const std::string& action,
                                          const EventParameters& parameters,
                                          const std::optional<EventParameters>& /*options*/) {
    if (_permittedEvents) {
        const auto found = _permittedEvents->find(category);
        // With {"shop": {"buy"}, "ads": absent}, shop/buy and any ads action pass, while shop/open
        // and level/start are dropped. A category with an empty set blocks all its actions; having
        // no filter at all permits everything.
        if (found == _permittedEvents->end() || (found->second && found->second->count(action) == 0)) {
            return;
        }
    }
    auto* sdk = vendors::attribution::AttributionSdk::Current();
    if (!sdk) {
        return;
    }
    tsl::ordered_map<std::string, std::string> values;
    for (const auto& [name, value] : parameters) {
        values[name] = ValueText(value);
    }
    sdk->SendEvent(category + "_" + action, values);
}

engine::Task<void> AppsFlyerAnalyticsModule::FillAttribution(float timeout) {
    if (IsCustomAppsFlyerCampaign()) {
        ApplyCustomAppsFlyerCampaign();
        co_return;
    }
    // The local handle keeps the handler alive during the wait even if the module is released
    // meanwhile; nothing after the co_await touches a member of the module.
    auto handler = _afAttributionHandler;
    // With -1 the handler's loop condition 0 <= -1 fails at once, so the starting attribution
    // comes back without a delay.
    const EventParameters attribution = co_await handler->GetAttribution(_sdkStarted ? timeout : -1.0f);
    engine::JsonValue json = engine::JsonValue::MakeObject();
    for (const auto& [key, value] : attribution) {
        json.Append(key, value);
    }
    engine::Log::Info("ATTRIBUTION: " + json.Dump());
    EventParameters properties;
    const std::pair<const char*, const char*> names[] = {{"af_status", "af_status"},
                                                         {"af_media_source", "media_source"},
                                                         {"af_campaign", "campaign"},
                                                         {"af_campaign_id", "campaign_id"}};
    // A source key that is absent sets no property: the unanswered {"af_status":
    // "NotFetchedByTimeout"} yields "af_status" alone, not three empty campaign values.
    for (const auto& [property, source] : names) {
        const auto found = attribution.find(source);
        if (found != attribution.end()) {
            properties[property] = found->second;
        }
    }
    Analytics::SetUserPropertiesBulk(properties);
}

// Only stores the campaign; the user properties change at the next FillAttribution or
// ApplyCustomAppsFlyerCampaign.
void AppsFlyerAnalyticsModule::SetCustomAppsFlyerCampaign(const AppsFlyerCampaignData& campaignData) {
    AppsFlyerCampaignStorage::SetAppsFlyerCampaignData(campaignData);
}

bool AppsFlyerAnalyticsModule::IsCustomAppsFlyerCampaign() const {
    return AppsFlyerCampaignStorage::GetAppsFlyerCampaignData().UseCustom;
}

// Does not look at UseCustom, which FillAttribution checks beforehand. All four properties are
// sent, so with nothing stored they go out as empty strings.
void AppsFlyerAnalyticsModule::ApplyCustomAppsFlyerCampaign() {
    const AppsFlyerCampaignData data = AppsFlyerCampaignStorage::GetAppsFlyerCampaignData();
    EventParameters properties;
    properties["af_status"] = engine::JsonValue(data.AfStatus);
    properties["af_media_source"] = engine::JsonValue(data.MediaSource);
    properties["af_campaign"] = engine::JsonValue(data.Campaign);
    properties["af_campaign_id"] = engine::JsonValue(data.CampaignId);
    Analytics::SetUserPropertiesBulk(properties);
}

}  // namespace game::Analytics::AppsFlyerModule
