#pragma once

#include <string>

namespace vendors::ads {

// A failed bid; the game hands it to the mediation as a local extra parameter.
struct BidError {
    int Code = 0;
    std::string Message;
};

}  // namespace vendors::ads
