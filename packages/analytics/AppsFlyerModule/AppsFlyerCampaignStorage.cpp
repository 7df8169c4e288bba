/*
 * Reads and writes the custom campaign as a single JSON text in the analytics preferences. Reading
 * falls back to a default campaign, whose UseCustom is false, so callers need no separate check
 * for a missing value.
 */
#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignStorage.h"

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "engine/prefs/Preferences.h"
#include "packages/analytics/Utils/Storage.h"

namespace game::Analytics::AppsFlyerModule {

AppsFlyerCampaignData AppsFlyerCampaignStorage::GetAppsFlyerCampaignData() {
    if (!Utils::Storage::HasStore()) {
        return {};
    }
    const std::string text = Utils::Storage::Preferences().GetString(KEY, "");
    if (text.empty()) {
        return {};
    }
    // A decoding failure is logged and not passed on, so damaged data cannot interrupt
    // FillAttribution, which then takes the real attribution.
    try {
        return engine::JsonCodec::Decode<AppsFlyerCampaignData>(text);
    } catch (const std::exception& e) {
        engine::Log::Error("Stored custom campaign ignored: {0}", e.what());
        return {};
    }
}

void AppsFlyerCampaignStorage::SetAppsFlyerCampaignData(const AppsFlyerCampaignData& data) {
    Utils::Storage::Preferences().SetString(KEY, engine::JsonCodec::Encode(data));
}

}  // namespace game::Analytics::AppsFlyerModule
