#include "game/Debugger/DebugCustomAppsFlyerCampaign.h"

#include <utility>

namespace game::Debugger {

namespace {
DebugCustomAppsFlyerCampaign* instance = nullptr;
}

DebugCustomAppsFlyerCampaign::DebugCustomAppsFlyerCampaign(
    std::shared_ptr<Core::Services::Analytics::IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {
    instance = this;
}

DebugCustomAppsFlyerCampaign::~DebugCustomAppsFlyerCampaign() {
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
    data.UseCustom = useCustom;
    data.AfStatus = afStatus ? "Organic" : "Non-organic";
    data.MediaSource = mediaSource;
    data.Campaign = campaign;
    data.CampaignId = campaignId;
    _analyticsService->SetAppsFlyerCampaign(data);
}

}  // namespace game::Debugger
