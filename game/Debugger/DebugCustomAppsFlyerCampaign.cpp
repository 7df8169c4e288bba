/*
 * Links the debug options, which the container does not make, with the analytics service: a
 * file-level pointer leads to the newest object, and its one action packs loose values into a
 * single campaign record.
 */
#include "game/Debugger/DebugCustomAppsFlyerCampaign.h"

#include <utility>

namespace game::Debugger {

namespace {
DebugCustomAppsFlyerCampaign* instance = nullptr;
}

DebugCustomAppsFlyerCampaign::DebugCustomAppsFlyerCampaign() {
    instance = this;
}

DebugCustomAppsFlyerCampaign::~DebugCustomAppsFlyerCampaign() {
    // A newer object may have taken the pointer over; destroying the older one must then leave it
    // alone.
    if (instance == this) {
        instance = nullptr;
    }
}

DebugCustomAppsFlyerCampaign* DebugCustomAppsFlyerCampaign::Instance() {
    return instance;
}

void DebugCustomAppsFlyerCampaign::SetCustomAppsFlyerCampaign(bool useCustom, bool afStatus,
                                                              const std::string& mediaSource,
                                                              const std::string& campaign,
                                                              const std::string& campaignId) {
    game::Analytics::AppsFlyerModule::AppsFlyerCampaignData data;
    // The other fields are filled even when this is false, so switching the override off also
    // replaces them.
    data.UseCustom = useCustom;
    data.AfStatus = afStatus ? "Organic" : "Non-organic";
    data.MediaSource = mediaSource;
    data.Campaign = campaign;
    data.CampaignId = campaignId;
    Get<Core::Services::Analytics::IAnalyticsService>()->SetAppsFlyerCampaign(data);
}

}  // namespace game::Debugger
