#pragma once

#include <string_view>

#include "engine/async/Task.h"

namespace game::Core::Services::Ads {

// The advert rules in front of the advert service.
class IAdsMonetizationService {
public:
    virtual ~IAdsMonetizationService() = default;
    virtual void Bootstrap() = 0;
    // Shows an interstitial at `placement` when the advert rules let one show; true when it was shown.
    virtual engine::Task<bool> TryShowInterstitial(std::string_view placement) = 0;
};

}  // namespace game::Core::Services::Ads
