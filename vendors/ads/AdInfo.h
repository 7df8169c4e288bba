#pragma once

#include <string>

namespace vendors::ads {

// What the mediation SDK tells about one advert.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;  // the placement the game gave to the show call
    double Revenue = 0;     // in USD; -1 when unknown
};

}  // namespace vendors::ads
