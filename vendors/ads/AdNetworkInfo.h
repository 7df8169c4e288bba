#pragma once

namespace vendors::ads {

// The mediation network the header-bidding SDK works with.
enum class AdNetwork { Other = 0, AdMediation = 1 };

struct AdNetworkInfo {
    AdNetwork Network = AdNetwork::Other;
};

}  // namespace vendors::ads
