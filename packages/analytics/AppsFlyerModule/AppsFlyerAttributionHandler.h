#pragma once

#include <string>

#include "engine/async/Task.h"
#include "packages/analytics/EventParameters.h"
#include "vendors/attribution/IConversionListener.h"

namespace game::Analytics::AppsFlyerModule {

// Receives the attribution SDK's callbacks (the SDK calls it directly; it needs no scene object). The
// attribution starts as {"af_status": "NotFetchedByTimeout"}. A successful answer replaces it and is kept
// under "AF_ATTRIBUTION_CACHE" in the analytics store; a failure (the warning "Attribution not fetched: "
// and the error) falls back to that cache. Either ends the wait of GetAttribution.
class AppsFlyerAttributionHandler final : public vendors::attribution::IConversionListener {
public:
    static constexpr const char* kAttributionCache = "AF_ATTRIBUTION_CACHE";
    static constexpr float POLL_SECONDS = 0.1f;

    AppsFlyerAttributionHandler();

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

    // The attribution once an answer came, or as it stands after `timeout` seconds (unscaled game time,
    // checked every 100 ms).
    engine::Task<EventParameters> GetAttribution(float timeout);

    bool Fetched() const { return _fetched; }

private:
    void OnAttributionSuccess(const std::string& data);
    void OnAttributionError(const std::string& error);

    bool _fetched = false;
    EventParameters _attribution;
};

}  // namespace game::Analytics::AppsFlyerModule
