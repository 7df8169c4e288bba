#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"

namespace game::Debugger {

// Stores an install-attribution override for the next start. The preferences store is left as it is:
// the player's saves stay.
class DebugCustomAppsFlyerCampaign final : public engine::Uses<Core::Services::Analytics::IAnalyticsService> {
public:
    ENGINE_TYPE_NAME(DebugCustomAppsFlyerCampaign)
    explicit DebugCustomAppsFlyerCampaign();
    ~DebugCustomAppsFlyerCampaign();
    DebugCustomAppsFlyerCampaign(const DebugCustomAppsFlyerCampaign&) = delete;
    DebugCustomAppsFlyerCampaign& operator=(const DebugCustomAppsFlyerCampaign&) = delete;

    // The instance made last that still lives; null when there is none.
    static DebugCustomAppsFlyerCampaign* Instance();

    // Status "Organic" when `afStatus`, else "Non-organic".
    void SetCustomAppsFlyerCampaign(bool useCustom, bool afStatus, const std::string& mediaSource,
                                    const std::string& campaign, const std::string& campaignId);

private:
};

}  // namespace game::Debugger
