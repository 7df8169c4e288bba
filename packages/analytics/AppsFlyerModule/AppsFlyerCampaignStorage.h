#pragma once

#include <string_view>

#include "packages/analytics/AppsFlyerModule/AppsFlyerCampaignData.h"

namespace game::Analytics::AppsFlyerModule {

// Keeps one custom campaign as JSON under "QL/AF/AppsFlyerCampaignStorage/CD" in the analytics store.
// An absent or unreadable value reads as no custom campaign.
class AppsFlyerCampaignStorage {
public:
    static constexpr std::string_view KEY = "QL/AF/AppsFlyerCampaignStorage/CD";

    static AppsFlyerCampaignData GetAppsFlyerCampaignData();
    static void SetAppsFlyerCampaignData(const AppsFlyerCampaignData& data);
};

}  // namespace game::Analytics::AppsFlyerModule
