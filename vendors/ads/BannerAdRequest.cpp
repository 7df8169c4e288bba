/*
 * Checks the size of a banner bid request and passes it to the current header bidding SDK along
 * with the two callbacks.
 */
#include "vendors/ads/BannerAdRequest.h"

#include <stdexcept>

namespace vendors::ads {

BannerAdRequest::BannerAdRequest(int width, int height, std::string slotId)
    : _width(width), _height(height), _slotId(std::move(slotId)) {}

void BannerAdRequest::Load(HeaderBiddingSdk::OnSuccess onSuccess,
                           HeaderBiddingSdk::OnFailure onFailure) const {
    // The size is checked here, not in the constructor, so a 300 x 250 request can be built but
    // throws on loading.
    const bool bannerSize = (_width == 728 && _height == 90) || (_width == 320 && _height == 50);
    if (!bannerSize) {
        throw std::logic_error("header bidding: a banner slot is 728 x 90 or 320 x 50");
    }
    HeaderBiddingSdk* sdk = HeaderBiddingSdk::Current();
    if (!sdk) {
        throw std::logic_error("header bidding: no SDK");
    }
    sdk->RequestBid(_slotId, _width, _height, std::move(onSuccess), std::move(onFailure));
}

}  // namespace vendors::ads
