/*
 * Forwards a stored slot id and size as a bid to whichever SDK is current when Load is called.
 */
#include "vendors/ads/VideoAdRequest.h"

#include <stdexcept>

namespace vendors::ads {

VideoAdRequest::VideoAdRequest(int width, int height, std::string slotId)
    : _width(width), _height(height), _slotId(std::move(slotId)) {}

void VideoAdRequest::Load(HeaderBiddingSdk::OnSuccess onSuccess,
                          HeaderBiddingSdk::OnFailure onFailure) const {
    // The constructor accepts other sizes; they fail here, before the SDK is looked up.
    if (_width != 320 || _height != 480) {
        throw std::logic_error("header bidding: a video slot is 320 x 480");
    }
    HeaderBiddingSdk* sdk = HeaderBiddingSdk::Current();
    if (!sdk) {
        throw std::logic_error("header bidding: no SDK");
    }
    sdk->RequestBid(_slotId, _width, _height, std::move(onSuccess), std::move(onFailure));
}

}  // namespace vendors::ads
