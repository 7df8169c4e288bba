#pragma once

#include "engine/core/TypeName.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"

namespace game::Core::Services::Ads {

// Stand-in until the advert feature exists: no rules, no banner, no interstitial (false at once).
class AdsMonetizationService final : public IAdsMonetizationService {
    ENGINE_TYPE_NAME(AdsMonetizationService)

public:
    void Bootstrap() override {}
    engine::Task<bool> TryShowInterstitial(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
};

}  // namespace game::Core::Services::Ads
