#pragma once

#include <string>

#include "vendors/ads/HeaderBiddingSdk.h"

namespace vendors::ads {

// A bid request for a full-screen video slot (320 x 480).
class VideoAdRequest {
public:
    VideoAdRequest(int width, int height, std::string slotId);
    // Throws std::logic_error when the size is not 320 x 480 or the SDK is not initialised.
    void Load(HeaderBiddingSdk::OnSuccess onSuccess, HeaderBiddingSdk::OnFailure onFailure) const;

private:
    int _width;
    int _height;
    std::string _slotId;
};

}  // namespace vendors::ads
