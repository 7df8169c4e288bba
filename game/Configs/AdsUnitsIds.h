#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Configs {

// Advert unit ids of one platform and network.
struct AdsUnitsIds {
    ENGINE_TYPE_NAME(AdsUnitsIds)
    std::string rewardedId;
    std::string interstitialId;
    std::string bannerId;
    std::string tabletBannerId;

    void Fields(engine::FieldVisitor& v) {
        v("rewardedId", rewardedId);
        v("interstitialId", interstitialId);
        v("bannerId", bannerId);
        v("tabletBannerId", tabletBannerId);
    }
};

}  // namespace game::Configs
