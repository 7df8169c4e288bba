#pragma once

#include <string>

namespace vendors::ads {

// A winning bid; the game hands it to the mediation as a local extra parameter.
struct BidResponse {
    std::string SlotId;
    int Width = 0;
    int Height = 0;
    std::string PricePoints;
};

}  // namespace vendors::ads
