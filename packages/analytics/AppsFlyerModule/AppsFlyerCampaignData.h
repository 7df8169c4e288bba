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

    ENGINE_FIELDS(AppsFlyerCampaignData);
};

}  // namespace game::Analytics::AppsFlyerModule
