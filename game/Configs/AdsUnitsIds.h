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

    ENGINE_FIELDS(AdsUnitsIds);
};

}  // namespace game::Configs
