#pragma once

#include <string>

#include "vendors/ads/HeaderBiddingSdk.h"

namespace vendors::ads {

// A bid request for a banner slot (728 x 90 on tablets, 320 x 50 on phones).
class BannerAdRequest {
public:
    BannerAdRequest(int width, int height, std::string slotId);
    // Throws std::logic_error when the size is not a banner size or the SDK is not initialised.
    void Load(HeaderBiddingSdk::OnSuccess onSuccess, HeaderBiddingSdk::OnFailure onFailure) const;

private:
    int _width;
    int _height;
    std::string _slotId;
};

}  // namespace vendors::ads
