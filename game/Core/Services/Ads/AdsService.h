#pragma once

#include "engine/core/TypeName.h"
#include "game/Core/Services/Ads/IAdsService.h"

namespace game::Core::Services::Ads {

// Stand-in until the advert feature exists: there is no mediation adapter, so the starts complete at once
// and no advert is ever shown.
class AdsService final : public IAdsService {
    ENGINE_TYPE_NAME(AdsService)

public:
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    engine::Task<bool> TryShowRewarded() override { return engine::Task<bool>::FromResult(false); }
    engine::Event<>& ShowedAds() override { return _showedAds; }

private:
    engine::Event<> _showedAds;
};

}  // namespace game::Core::Services::Ads
