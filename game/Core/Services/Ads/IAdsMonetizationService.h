#pragma once

namespace game::Core::Services::Ads {

// The advert rules in front of the advert service.
class IAdsMonetizationService {
public:
    virtual ~IAdsMonetizationService() = default;
    virtual void Bootstrap() = 0;
};

}  // namespace game::Core::Services::Ads
