/*
 * Turns the SDK's callbacks into one attribution table that a coroutine can wait for. Conversion
 * and app-open answers share one success path, and their failures share one error path. Both paths
 * settle the table first and then raise `_fetched`, the flag GetAttribution polls. Nothing here
 * lowers the flag again, so later calls return at once with the latest table.
 */
#include "packages/analytics/AppsFlyerModule/AppsFlyerAttributionHandler.h"

#include <exception>
#include <memory>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "packages/analytics/Utils/Storage.h"
#include "vendors/attribution/AttributionSdk.h"

namespace game::Analytics::AppsFlyerModule {

namespace {

EventParameters ToTable(const engine::JsonValue& json) {
    EventParameters table;
    for (const auto& [key, value] : json.AsObject()) {
        table.insert_or_assign(key, value);
    }
    return table;
}

engine::JsonValue ToJson(const EventParameters& table) {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    for (const auto& [key, value] : table) {
        json.Append(key, value);
    }
    return json;
}

}  // namespace

AppsFlyerAttributionHandler::AppsFlyerAttributionHandler() {
    _attribution.insert_or_assign("af_status", "NotFetchedByTimeout");
}

void AppsFlyerAttributionHandler::OnConversionDataSuccess(const std::string& conversionData) {
    OnAttributionSuccess(conversionData);
}

void AppsFlyerAttributionHandler::OnAppOpenAttribution(const std::string& attributionData) {
    OnAttributionSuccess(attributionData);
}

void AppsFlyerAttributionHandler::OnConversionDataFail(const std::string& error) {
    OnAttributionError(error);
}

void AppsFlyerAttributionHandler::OnAppOpenAttributionFailure(const std::string& error) {
    OnAttributionError(error);
}

// Parses into a local table, so a malformed answer leaves the current attribution and the cache as
// they were and then continues as an ordinary failure.
void AppsFlyerAttributionHandler::OnAttributionSuccess(const std::string& data) {
    EventParameters attribution;
    try {
        attribution = ToTable(vendors::attribution::AttributionSdk::CallbackStringToTable(data));
    } catch (const std::exception& e) {
        OnAttributionError(std::string("the answer is not a JSON object: ") + e.what());
        return;
    }
    _attribution = std::move(attribution);
    // Without a store the answer still counts, but lives in memory only.
    if (Utils::Storage::HasStore()) {
        Utils::Storage::Preferences().SetString(kAttributionCache, ToJson(_attribution).Dump());
    }
    _fetched = true;
}

void AppsFlyerAttributionHandler::OnAttributionError(const std::string& error) {
    engine::Log::Warning("Attribution not fetched: " + error);
    if (Utils::Storage::HasStore() && Utils::Storage::Preferences().HasKey(kAttributionCache)) {
        try {
            // The right side is completed before the assignment, so an exception from a broken
            // cache keeps the previous table, at first the "NotFetchedByTimeout" one.
            _attribution =
                ToTable(engine::JsonValue::Parse(Utils::Storage::Preferences().GetString(kAttributionCache)));
        } catch (const std::exception& e) {
            engine::Log::Error("The cached attribution is not readable: {0}", e.what());
        }
    }
    // Raised even when no cache could be used; otherwise a failed fetch would hold the waiting
    // coroutine for its full timeout. A later success still replaces the table.
    _fetched = true;
}

// A negative timeout skips the loop. Otherwise the time is sampled before each delay, so the
// sample that exceeds the timeout is still followed by one last poll interval.
engine::Task<EventParameters> AppsFlyerAttributionHandler::GetAttribution(float timeout) {
    const double start = engine::Time::UnscaledTime();
    double elapsed = 0;
    while (!_fetched && elapsed <= timeout) {
        elapsed = engine::Time::UnscaledTime() - start;
        co_await engine::DelayUnscaled(POLL_SECONDS);
    }
    co_return _attribution;
}

}  // namespace game::Analytics::AppsFlyerModule
