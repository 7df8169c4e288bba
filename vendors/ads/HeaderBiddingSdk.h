#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vendors/ads/AdNetworkInfo.h"
#include "vendors/ads/AdsSimulationSettings.h"
#include "vendors/ads/BidError.h"
#include "vendors/ads/BidResponse.h"

namespace vendors::ads {

// The header-bidding SDK, simulated. One is current at a time; VideoAdRequest and BannerAdRequest ask the
// current one. Bids answer after BidDelaySeconds (unscaled game time) with a response or an error.
class HeaderBiddingSdk {
public:
    using OnSuccess = std::function<void(const BidResponse&)>;
    using OnFailure = std::function<void(const BidError&)>;

    explicit HeaderBiddingSdk(AdsSimulationSettings settings = {});
    ~HeaderBiddingSdk();
    HeaderBiddingSdk(const HeaderBiddingSdk&) = delete;
    HeaderBiddingSdk& operator=(const HeaderBiddingSdk&) = delete;

    static HeaderBiddingSdk* Current();
    AdsSimulationSettings& Settings();

    void Initialize(const std::string& appKey);
    bool IsInitialized() const;
    void SetAdNetworkInfo(AdNetworkInfo info);
    AdNetworkInfo GetAdNetworkInfo() const;

    // The SDK's debug log (the engine log, tagged).
    static void DebugLog(std::string_view message);

    // Asks for a bid; throws std::logic_error when the SDK is not initialised.
    void RequestBid(const std::string& slotId, int width, int height, OnSuccess onSuccess,
                    OnFailure onFailure);

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
    HeaderBiddingSdk* _previous = nullptr;
};

}  // namespace vendors::ads
