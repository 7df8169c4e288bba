#pragma once

#include "engine/async/Task.h"
#include "engine/core/Event.h"

namespace game::Core::Services::Ads {

// The game's adverts.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    // Completes when the ad-mediation adapter has finished its own start.
    virtual engine::Task<void> PreBootstrap() = 0;
    // Reads the advert rules; completes at once.
    virtual engine::Task<void> Bootstrap() = 0;
    virtual engine::Task<bool> TryShowInterstitial() = 0;
    virtual engine::Task<bool> TryShowRewarded() = 0;
    // Raised when an advert was shown.
    virtual engine::Event<>& ShowedAds() = 0;
};

}  // namespace game::Core::Services::Ads
