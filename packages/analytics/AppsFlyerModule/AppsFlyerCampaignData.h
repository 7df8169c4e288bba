#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Analytics::AppsFlyerModule {

// A custom campaign that replaces the real install attribution.
struct AppsFlyerCampaignData {
    ENGINE_TYPE_NAME(AppsFlyerCampaignData)
    bool UseCustom = false;
    std::string AfStatus;
    std::string MediaSource;
    std::string Campaign;
    std::string CampaignId;

    void Fields(engine::FieldVisitor& v) {
        v("UseCustom", UseCustom);
        v("AfStatus", AfStatus);
        v("MediaSource", MediaSource);
        v("Campaign", Campaign);
        v("CampaignId", CampaignId);
    }
};

}  // namespace game::Analytics::AppsFlyerModule
