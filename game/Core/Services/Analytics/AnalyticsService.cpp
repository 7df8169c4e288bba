/*
 * Queues tracked events until the start has finished, then passes them and every later one through
 * one send path that logs the event and forwards it to the static analytics facade. The start is a
 * coroutine: it points the facade's storage at the preferences, creates and initializes the
 * modules, waits for attribution, and then empties the queue. User properties, the user id and
 * flush requests bypass the queue and go straight to the facade. The app instance id is fetched on
 * demand and kept once it is known.
 */
#include "game/Core/Services/Analytics/AnalyticsService.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "packages/analytics/Analytics.h"
#include "packages/analytics/FirebaseModule/FirebaseAnalyticsModule.h"
#include "packages/analytics/TallixModule/TallixAnalyticsModule.h"
#include "packages/analytics/Utils/Storage.h"
#include "packages/analytics/ValueText.h"
#include "vendors/analytics/AppAnalyticsSdk.h"

namespace game::Core::Services::Analytics {

namespace AnalyticsPackage = game::Analytics;

// The facade and its storage are static and outlive this object. The storage holds a raw pointer
// into the preferences, so it is detached here.
AnalyticsService::~AnalyticsService() {
    if (_isInitialized) {
        AnalyticsPackage::Analytics::Reset();
        AnalyticsPackage::Utils::Storage::Use(nullptr);
    }
}

engine::Task<void> AnalyticsService::Bootstrap(bool isStrict) {
    _keys = Get<Configs::AnalyticsConfig>()->AndroidAnalyticsKeys();
    // Must come before the campaign override below, which is written through this storage.
    AnalyticsPackage::Utils::Storage::Use(Get<engine::Preferences>().get());
    auto firebase = std::make_shared<AnalyticsPackage::FirebaseModule::FirebaseAnalyticsModule>();
    auto tallix = std::make_shared<AnalyticsPackage::TallixModule::TallixAnalyticsModule>();
    _afam = std::make_shared<AnalyticsPackage::AppsFlyerModule::AppsFlyerAnalyticsModule>();
    AnalyticsPackage::TallixModule::TallixAnalyticsModule::Initialize(tallix);
    AnalyticsPackage::AppsFlyerModule::AppsFlyerAnalyticsModule::PermittedEvents permitted;
    permitted["purchase"] = std::set<std::string>{"success", "subscription_success", "in_app_success"};
    AnalyticsPackage::AppsFlyerModule::AppsFlyerAnalyticsModule::Initialize(
        _afam, _keys.appsFlyerAppId, _keys.appsFlyerDevKey, permitted, IOS_ATT_TIMEOUT, isStrict);
    // Applied before the attribution wait, so the override is already stored when attribution is
    // filled in. It is cleared once handed over.
    if (_pendingCampaign) {
        _afam->SetCustomAppsFlyerCampaign(*_pendingCampaign);
        _pendingCampaign.reset();
    }
    AnalyticsPackage::FirebaseModule::FirebaseAnalyticsModule::Initialize(firebase);
    AnalyticsPackage::Analytics::Initialize();
    // The local copy lives in the coroutine frame and keeps the module alive while the start is
    // suspended.
    auto afam = _afam;
    co_await afam->FillAttribution(ATTRIBUTION_TIMEOUT_SECONDS);

    // The flag goes up before the queue is emptied, so TrackEvent no longer appends to it. There
    // is no suspension from here to the end of the loop, so an event tracked after the start
    // follows all the held ones.
    _isInitialized = true;
    std::vector<HeldEvent> held = std::move(_deferredEventsPull);
    // A moved-from vector has an unspecified content; clearing makes it surely empty.
    _deferredEventsPull.clear();
    for (HeldEvent& event : held) {
        Send(event.category, event.action, std::move(event.parameters), std::move(event.options));
    }
}

void AnalyticsService::TrackEvent(const std::string& category, const std::string& action,
                                  std::optional<EventParameters> parameters,
                                  std::optional<EventParameters> options) {
    // Nothing is logged for a held event at this point; its log line appears when it is sent.
    if (!_isInitialized) {
        _deferredEventsPull.push_back(HeldEvent{category, action, std::move(parameters), std::move(options)});
        return;
    }
    Send(category, action, std::move(parameters), std::move(options));
}

void AnalyticsService::Send(const std::string& category, const std::string& action,
                            std::optional<EventParameters> parameters,
                            std::optional<EventParameters> options) {
    // The line has to be built before the call below, which moves the parameters away.
    if (IS_ENABLED_DEBUG) {
        engine::Log::Info(FormatEventLog(category, action, parameters, options));
    }
    AnalyticsPackage::Analytics::TrackEvent(category, action, std::move(parameters), options);
}

std::string AnalyticsService::FormatEventLog(const std::string& category, const std::string& action,
                                             const std::optional<EventParameters>& parameters,
                                             const std::optional<EventParameters>& options) {
    std::string block;
    // The title is written even when the map is empty, while an absent map adds nothing: empty
    // parameters give "<b>Params:</b>" and a line break, std::nullopt gives no block at all.
    const auto append = [&block](const char* title, const EventParameters& entries) {
        block += title;
        for (const auto& [key, value] : entries) {
            block += "\n" + key + " " + AnalyticsPackage::LogValueText(key, value);
        }
        block += "\n";
    };
    if (parameters) {
        append("<b>Params:</b>", *parameters);
    }
    if (options) {
        append("<b>Options:</b>", *options);
    }
    return engine::Format(
        "<color=orange>Analytic Service:</color> <b>Category:</b> {0}\n<b>Action:</b> {1}\n{2}", category,
        action, block);
}

// Not held back before the start, unlike events.
void AnalyticsService::SetUserProperty(const std::string& key, const engine::JsonValue& value) {
    AnalyticsPackage::Analytics::SetUserProperty(key, value);
}

void AnalyticsService::SetUserId(const std::string& key) {
    AnalyticsPackage::Analytics::SetUserId(key);
}

// Answers from the kept id when there is one. A missing SDK, a failed request or an empty answer
// gives an empty string and is not remembered, so the next call tries again.
engine::Task<std::string> AnalyticsService::GetFirebaseAppInstanceID() {
    if (!_firebaseAppInstanceID.empty()) {
        co_return _firebaseAppInstanceID;
    }
    auto* sdk = vendors::analytics::AppAnalyticsSdk::Current();
    if (!sdk) {
        co_return _firebaseAppInstanceID;
    }
    std::optional<std::string> id;
    // Both making the request and awaiting it are inside the try, so a standard exception from
    // either ends as an empty id and does not reach the caller.
    try {
        engine::Task<std::string> request = sdk->GetAppInstanceIdAsync();
        id = co_await request;
    } catch (const std::exception&) {
        id.reset();
    }
    if (id && !id->empty()) {
        _firebaseAppInstanceID = *id;
    }
    co_return _firebaseAppInstanceID;
}

// The module pointer, not the initialized flag, decides here: from the moment Bootstrap has
// created the module, data goes to it directly. Before that the data is kept, and a second call
// replaces the first.
void AnalyticsService::SetAppsFlyerCampaign(
    const AnalyticsPackage::AppsFlyerModule::AppsFlyerCampaignData& data) {
    if (_afam) {
        _afam->SetCustomAppsFlyerCampaign(data);
        return;
    }
    // Before the start there is no store to keep it in yet.
    _pendingCampaign = data;
    engine::Log::Info("Analytics: campaign override kept until the analytics start");
}

void AnalyticsService::FlushPendingSaves() {
    AnalyticsPackage::Analytics::FlushPendingSaves();
}

}  // namespace game::Core::Services::Analytics
